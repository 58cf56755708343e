/*
 * Derives the version digits, the model tag, the window title and the two stamp bytes from the
 * program's name and version constants.
 */
#include "ProgramIdentity.h"

#include <cstdio>

namespace nq {

VersionDigits ProgramVersionDigits()
{
    static_assert(kProgramVersion.size() == 4 && kProgramVersion[0] == 'V');
    return {kProgramVersion[1] - '0', kProgramVersion[2] - '0', kProgramVersion[3] - '0'};
}

std::string ProgramModelTag()
{
    return std::string(kProgramName) + std::string(kProgramVersion);
}

std::string ProgramTitle()
{
    const auto v = ProgramVersionDigits();
    char buf[64];
    std::snprintf(buf, sizeof buf, "%s V%d.%d.%d", std::string(kProgramName).c_str(), v.major, v.minor, v.patch);
    return buf;
}

uint8_t ProgramStampMajor() { return static_cast<uint8_t>(ProgramVersionDigits().major); }

uint8_t ProgramStampMinorPatch()
{
    const auto v = ProgramVersionDigits();
    // Minor goes in the high nibble and patch in the low one: "V246" gives minor 4 and patch 6, so
    // the byte is 0x46.
    return static_cast<uint8_t>((v.minor << 4) | (v.patch & 0x0F));
}

} // namespace nq
