// dirsum's work on the benchmark's listing, done by hand: xx read in large
// pieces, each line echoed with its size field's number written where it is
// shown, the names of the entries with a size to FILES.GET (a new file
// renamed over the old one), the total at the line ENDE. Size fields are
// plain decimals or hold no number, as in a listing; any other ends the
// program. Loops of fixed length stand where a loop's length would be a
// branch that no predictor guesses (a listing's blanks and name lengths are
// random).
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "same_work.h"

namespace {

using same_work::Output;

constexpr std::size_t kChunk = 256 * 1024;
constexpr std::size_t kSlack = 16;
constexpr std::size_t kScreenFlush = 64 * 1024;
constexpr std::size_t kNamesFlush = 256 * 1024;
constexpr std::size_t kSizeFieldEnd = 21;
constexpr std::size_t kSizeFieldWidth = 7;
constexpr std::size_t kNameFieldWidth = 12;
constexpr double kPowersOfTen[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7};

// The lines of a file as the tools read them: up to each LF, a CR before it
// dropped, until the file ends or a 0x1A ends the text. The buffer has
// room behind its bytes for copies in fixed sizes.
class Lines {
 public:
  explicit Lines(int fd) : fd_(fd), buffer_(static_cast<char*>(std::malloc(kChunk + kSlack))), capacity_(kChunk) {}
  ~Lines() { std::free(buffer_); }
  Lines(const Lines&) = delete;
  Lines& operator=(const Lines&) = delete;

  // The next line; false once the text has ended.
  bool next(std::string_view& line) {
    for (;;) {
      const char* from = buffer_ + at_;
      const std::size_t left = end_ - at_;
      const void* lf = std::memchr(from, '\n', left);
      if (lf != nullptr) [[likely]] {
        const auto length = static_cast<std::size_t>(static_cast<const char*>(lf) - from);
        at_ += length + 1;
        line = {from, length > 0 && from[length - 1] == '\r' ? length - 1 : length};
        return true;
      }
      if (textEnded_) {
        if (left == 0) return false;
        at_ += left;
        line = {from, from[left - 1] == '\r' ? left - 1 : left};
        return true;
      }
      fill();
    }
  }

 private:
  // What is left moved to the front, the file read behind it.
  void fill() {
    const std::size_t left = end_ - at_;
    if (left == capacity_) {
      capacity_ *= 2;
      buffer_ = static_cast<char*>(std::realloc(buffer_, capacity_ + kSlack));
      if (buffer_ == nullptr) same_work::fail("out of memory");
    }
    std::memmove(buffer_, buffer_ + at_, left);
    at_ = 0;
    const std::size_t got = same_work::readFull(fd_, buffer_ + left, capacity_ - left);
    end_ = left + got;
    textEnded_ = got < capacity_ - left;
    if (const void* eof = std::memchr(buffer_ + left, 0x1A, got)) {
      end_ = static_cast<std::size_t>(static_cast<const char*>(eof) - buffer_);
      textEnded_ = true;
    }
  }

  int fd_;
  char* buffer_;
  std::size_t capacity_;
  std::size_t at_ = 0;
  std::size_t end_ = 0;
  bool textEnded_ = false;
};

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

// The first 12 bytes, blanks removed at both ends.
std::string_view nameField(std::string_view line) {
  if (line.size() < kNameFieldWidth) return trimmed(line);
  std::size_t first = kNameFieldWidth;
  std::size_t end = 0;
  for (std::size_t i = kNameFieldWidth; i-- > 0;) first = line[i] != ' ' ? i : first;
  for (std::size_t i = 0; i < kNameFieldWidth; ++i) end = line[i] != ' ' ? i + 1 : end;
  first = std::min(first, end);
  return {line.data() + first, end - first};
}

// Where the number starts: after the blanks.
std::size_t firstNonBlank(std::string_view field) {
  if (field.size() != kSizeFieldWidth) {
    std::size_t i = 0;
    while (i < field.size() && field[i] == ' ') ++i;
    return i;
  }
  std::size_t first = kSizeFieldWidth;
  for (std::size_t i = kSizeFieldWidth; i-- > 0;) first = field[i] != ' ' ? i : first;
  return first;
}

struct Size {
  double value;
  bool nonZero;  // known from the digits, before the division is done
  char* end;     // of the number text
};

// A size field of blanks, an optional sign and digits with at most one
// point up to its end, or with no digit at all (0). Its text is the sign
// position and the field's digits from the first significant one to the
// fraction's last non-zero one, written at out. The field lies in a buffer
// with room behind it, so its text is copied in one size.
Size readSize(std::string_view f, char* out) {
  std::size_t i = firstNonBlank(f);
  const bool negative = i < f.size() && f[i] == '-';
  if (i < f.size() && (f[i] == '-' || f[i] == '+')) ++i;
  const std::size_t start = i;
  std::uint32_t number = 0;
  std::size_t fractionDigits = 0;
  std::size_t pointAt = f.size();
  for (; i < f.size(); ++i) {
    const auto digit = static_cast<std::uint32_t>(static_cast<unsigned char>(f[i]) - '0');
    if (digit < 10) {
      number = number * 10 + digit;
      fractionDigits += pointAt < i;
    } else if (f[i] == '.' && pointAt == f.size()) {
      pointAt = i;
    } else {
      break;
    }
  }
  if (number == 0) {
    std::memcpy(out, " 0", 2);
    return {0, false, out + 2};
  }
  if (i != f.size()) same_work::fail("a size field this program does not read");

  std::size_t first = start;
  while (f[first] == '0') ++first;
  // A fraction's zeros at the end are not shown, nor a point they leave.
  std::size_t end = f.size();
  if (pointAt != f.size()) {
    while (f[end - 1] == '0') --end;
    if (end - 1 == pointAt) --end;
  }
  const double magnitude = number / kPowersOfTen[fractionDigits];
  *out = negative ? '-' : ' ';
  std::memcpy(out + 1, f.data() + first, 8);
  return {negative ? -magnitude : magnitude, true, out + 1 + (end - first)};
}

// A double as the tools show it: the sign position, at most 15 significant
// digits, the exponent form only beyond them.
std::string numberText(double value) {
  if (value == 0) return " 0";
  char scientific[32];
  std::snprintf(scientific, sizeof scientific, "%.14e", std::fabs(value));
  std::string digits = scientific[0] + std::string(scientific + 2, 14);
  const int e = std::atoi(scientific + 17) + 1;
  while (digits.back() == '0') digits.pop_back();
  const int p = static_cast<int>(digits.size());
  std::string text(1, value < 0 ? '-' : ' ');
  if (e >= p && e <= 15) return text + digits + std::string(static_cast<std::size_t>(e - p), '0');
  if (e < p && p - e <= 15 && e > 0) {
    return text + digits.substr(0, static_cast<std::size_t>(e)) + "." + digits.substr(static_cast<std::size_t>(e));
  }
  if (e < p && p - e <= 15) return text + "." + std::string(static_cast<std::size_t>(-e), '0') + digits;
  text += digits[0];
  if (p > 1) text += "." + digits.substr(1);
  return text + (e - 1 >= 0 ? "E+" : "E-") + std::to_string(std::abs(e - 1));
}

}  // namespace

int main() {
  const same_work::ScreenForms forms(same_work::utf8Locale());
  Output screen(1, kScreenFlush);
  screen.append("DIRSUM1 - LISTING SUMMARY\n");
  Lines lines(same_work::openInput("xx"));
  same_work::ReplacedFile namesFile("FILES.GET");
  Output names(namesFile.fd(), kNamesFlush);

  double total = 0;
  std::string_view line;
  while (lines.next(line)) {
    char* out = screen.room(3 * line.size() + 1 + 16);
    out = forms.show(line.data(), line.size(), out);
    *out++ = '\n';
    const std::size_t fieldEnd = std::min(line.size(), kSizeFieldEnd);
    const std::size_t fieldStart = fieldEnd - std::min(fieldEnd, kSizeFieldWidth);
    const Size size = readSize({line.data() + fieldStart, fieldEnd - fieldStart}, out);
    std::memcpy(size.end, " \n", 2);
    screen.done(size.end + 2);

    if (size.nonZero) {
      // The name lies in the line's first 23 bytes, with room behind it in
      // the buffer: copied in one size.
      const std::string_view name = nameField(line);
      char* to = names.room(kNameFieldWidth + 2);
      std::memcpy(to, name.data(), kNameFieldWidth);
      std::memcpy(to + name.size(), "\r\n", 2);
      names.done(to + name.size() + 2);
    }
    total = size.value + total;
    // The terminator's size field reads as 0.
    if (!size.nonZero && trimmed(line) == "ENDE") {
      screen.append("Menge (MBytes):" + numberText(total) + "\n");
      names.flush();
      namesFile.commit();
      return 0;
    }
  }
  screen.append("Error End\n");
  names.flush();
  namesFile.commit();
  return 1;
}
