#include "host_names.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace dos {
namespace {

using Spellings = std::vector<std::string>;

// One host name through the boundary: its DOS form, the host spellings that
// DOS form is looked up under, and the name a new entry of it gets.
struct Crossing {
  std::string why;
  std::string hostName;
  std::string dosForm;
  Spellings spellings;
  std::string createdAs;
};

TEST(HostNameBoundary, RepresentableNamesBecomeCodePage437AndEveryOtherKeepsItsBytes) {
  const std::vector<Crossing> crossings = {
      {"ASCII", "DEMO1.LMP", "DEMO1.LMP", {"DEMO1.LMP"}, "DEMO1.LMP"},
      {"control bytes are ASCII", "ctl\x01\x1b\x7f", "ctl\x01\x1b\x7f", {"ctl\x01\x1b\x7f"}, "ctl\x01\x1b\x7f"},
      {"representable", "café.lmp", "caf\x82.lmp", {"café.lmp", "caf\x82.lmp"}, "café.lmp"},
      {"representable", "jürgen", "j\x81rgen", {"jürgen", "j\x81rgen"}, "jürgen"},
      {"representable",
       "Straße½",
       "Stra\xE1"
       "e\xAB",
       {"Straße½",
        "Stra\xE1"
        "e\xAB"},
       "Straße½"},
      {"upper case pair", "CAFÉ", "CAF\x90", {"CAFÉ", "CAF\x90"}, "CAFÉ"},
      {"box drawing", "├⌐", "\xC3\xA9", {"├⌐", "\xC3\xA9"}, "├⌐"},
      {"no-break space", "\xC2\xA0", "\xFF", {"\xC2\xA0", "\xFF"}, "\xC2\xA0"},
      // Valid UTF-8 with a character code page 437 lacks: the bytes stay,
      // and they are also what a new entry of that name gets, so they are
      // looked up first.
      {"not representable", "☺.lmp", "\xE2\x98\xBA.lmp", {"\xE2\x98\xBA.lmp", "Γÿ║.lmp"}, "☺.lmp"},
      {"not representable", "日本", "\xE6\x97\xA5\xE6\x9C\xAC", {"\xE6\x97\xA5\xE6\x9C\xAC", "µùÑµ£¼"}, "日本"},
      {"one character lacking",
       "naïve€",
       "na\xC3\xAFve\xE2\x82\xAC",
       {"na\xC3\xAFve\xE2\x82\xAC", "na├»veΓé¼"},
       "naïve€"},
      // Not UTF-8: the bytes stay; a new entry gets the UTF-8 form.
      {"Latin-1", "caf\xE9.lmp", "caf\xE9.lmp", {"cafΘ.lmp", "caf\xE9.lmp"}, "cafΘ.lmp"},
      {"lone 0xFF", "\xFF", "\xFF", {"\xC2\xA0", "\xFF"}, "\xC2\xA0"},
      {"overlong slash", "\xC0\xAF", "\xC0\xAF", {"└»", "\xC0\xAF"}, "└»"},
      {"surrogate", "\xED\xA0\x80", "\xED\xA0\x80", {"φáÇ", "\xED\xA0\x80"}, "φáÇ"},
      {"cut short", "caf\xC3", "caf\xC3", {"caf├", "caf\xC3"}, "caf├"},
  };
  // One string written over name after name, as a directory search does.
  std::string overwritten = "a name longer than any of the cases";
  for (const Crossing& c : crossings) {
    SCOPED_TRACE(c.why + ": " + c.hostName);
    EXPECT_EQ(dosFormOf(c.hostName), c.dosForm);
    assignDosFormOf(overwritten, c.hostName);
    EXPECT_EQ(overwritten, c.dosForm);
    EXPECT_EQ(hostSpellingsOf(c.dosForm), c.spellings);
    EXPECT_EQ(newHostNameOf(c.dosForm), c.createdAs);
  }
}

TEST(HostNameBoundary, APathIsConvertedNameByName) {
  EXPECT_EQ(dosFormOfPath("/home/jürgen/☺/café.lmp"), "/home/j\x81rgen/\xE2\x98\xBA/caf\x82.lmp");
  EXPECT_EQ(dosFormOfPath("/"), "/");
  EXPECT_EQ(dosFormOfPath(""), "");
  EXPECT_EQ(dosFormOfPath("a//é/"), "a//\x82/");
}

}  // namespace
}  // namespace dos
