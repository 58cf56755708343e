#pragma once
// The program's name and version, held once; the model string, the version
// stamp and the window title are derived from them.

#include <cstdint>
#include <string>
#include <string_view>

namespace nq {

inline constexpr std::string_view kProgramName = "NQ310_5C";
inline constexpr std::string_view kProgramVersion = "V246"; // V + major, minor, patch digits

struct VersionDigits {
    int major, minor, patch;
};
VersionDigits ProgramVersionDigits();

// "NQ310_5CV246": name followed by version, 12 characters.
std::string ProgramModelTag();
// "NQ310_5C V2.4.6"
std::string ProgramTitle();
// 0x02, 0x46
uint8_t ProgramStampMajor();
uint8_t ProgramStampMinorPatch();

} // namespace nq
