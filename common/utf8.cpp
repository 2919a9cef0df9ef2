#include "utf8.h"

#include <array>

namespace dos {
namespace {

// Lead bytes, the sequence's length, the lead's value bits, and the range of
// the second byte (narrower than 0x80-0xBF where it rules out overlong forms,
// surrogates and code points above U+10FFFF).
struct Form {
  unsigned char firstLead, lastLead;
  std::size_t length;
  unsigned char bits;
  unsigned char lowSecond, highSecond;
};

constexpr std::array<Form, 8> kForms = {{
    {0xC2, 0xDF, 2, 0x1F, 0x80, 0xBF},
    {0xE0, 0xE0, 3, 0x0F, 0xA0, 0xBF},
    {0xE1, 0xEC, 3, 0x0F, 0x80, 0xBF},
    {0xED, 0xED, 3, 0x0F, 0x80, 0x9F},
    {0xEE, 0xEF, 3, 0x0F, 0x80, 0xBF},
    {0xF0, 0xF0, 4, 0x07, 0x90, 0xBF},
    {0xF1, 0xF3, 4, 0x07, 0x80, 0xBF},
    {0xF4, 0xF4, 4, 0x07, 0x80, 0x8F},
}};

const Form* formOf(unsigned char lead) {
  for (const Form& form : kForms) {
    if (lead >= form.firstLead && lead <= form.lastLead) return &form;
  }
  return nullptr;
}

}  // namespace

Utf8Char decodeUtf8(std::string_view bytes) {
  const auto lead = static_cast<unsigned char>(bytes[0]);
  if (lead < 0x80) return {1, lead};
  const Form* form = formOf(lead);
  if (form == nullptr) return {1, std::nullopt};
  char32_t codePoint = lead & form->bits;
  for (std::size_t i = 1; i < form->length; ++i) {
    if (i == bytes.size()) return {};
    const auto next = static_cast<unsigned char>(bytes[i]);
    const bool fits = i == 1 ? next >= form->lowSecond && next <= form->highSecond : (next & 0xC0) == 0x80;
    if (!fits) return {i, std::nullopt};
    codePoint = codePoint << 6 | (next & 0x3F);
  }
  return {form->length, codePoint};
}

bool isValidUtf8(std::string_view bytes) {
  while (!bytes.empty()) {
    const Utf8Char c = decodeUtf8(bytes);
    if (!c.codePoint) return false;
    bytes.remove_prefix(c.length);
  }
  return true;
}

}  // namespace dos
