#pragma once
// Host names are UTF-8, DOS names code page 437: the two conversions at the
// boundary between them.
#include <string>
#include <string_view>
#include <vector>

namespace dos {

// A host name that is valid UTF-8 and whose characters all exist in code
// page 437 becomes those bytes ("café" gives "caf\x82"); any other keeps its
// bytes, so that it still finds its entry.
std::string dosFormOf(std::string_view hostName);

// dosFormOf written over dosName, whose room serves name after name.
void assignDosFormOf(std::string& dosName, std::string_view hostName);

// dosFormOf for each component of a host path; the "/" stay.
std::string dosFormOfPath(std::string_view hostPath);

// The host spellings under which a DOS name is looked up, in that order:
// the name a new entry of it gets (newHostNameOf), then its other form
// (its UTF-8 form or its bytes) when that differs.
std::vector<std::string> hostSpellingsOf(std::string_view dosName);

// The host name a new entry of that DOS name gets: its UTF-8 form, except
// for bytes that are themselves a UTF-8 name outside code page 437 (such a
// name is its own DOS form, so it is created as given).
std::string newHostNameOf(std::string_view dosName);

}  // namespace dos
