/*
 * Holds the fixed table of fault text forms, each row pairing a pattern with its effect and a
 * sample, and hands it out as a read-only view. Nothing is parsed here, so a form added to the
 * parser is listed only once it has a row in this table too.
 */
#include "board/fault_forms.h"

namespace sim {

namespace {

// Letters such as b, N, hh and P in the first column are places to fill in, while the third column
// must be a complete fault text that parses as it stands.
constexpr FaultForm FORMS[] = {
    {"REG.b=0, REG.b=1", "bit b of the register stuck low / high", "CR09.7=0"},
    {"REG.b=inv", "bit b reads the inverse of what was written", "SR0B.2=inv"},
    {"REG.b=bitN", "bit b reads bit N of the value written", "CR0A.5=bit0"},
    {"REG=ro", "the register ignores writes and keeps its power-on value", "SR1F=ro"},
    {"REG=hh", "the register always reads hh (hexadecimal)", "STATUS=01"},
    {"CRPROTECT=off", "CR11 bit 7 does not protect CR00-CR07", "CRPROTECT=off"},
    {"ARPROTECT=off", "palette registers AR00-AR0F take writes while index bit 5 is set", "ARPROTECT=off"},
    {"HIDDENPEL=absent", "no hidden PEL mask register", "HIDDENPEL=absent"},
    {"DACINDEX=noinc", "the DAC read and write indexes stay on their entry after its third component",
     "DACINDEX=noinc"},
    {"SIGGEN=stalled", "the signature generator starts a capture but never finishes it", "SIGGEN=stalled"},
    {"DAC[e].c.b=0|1", "DAC entry e (00-FF or *), component red|green|blue, bit b (0-5) stuck", "DAC[0].red.5=0"},
    {"VRAM[o].planeP.b=0|1", "bit b of plane P (0-3) at plane offset o (hexadecimal) stuck",
     "VRAM[1F2A0].plane2.3=0"},
    {"CURSOR.x.b=0|1, CURSOR.y.b=0|1", "bit b (0-10) of the hardware cursor's X or Y position stuck in the cursor logic",
     "CURSOR.x.3=1"},
    {"CURSOR.planeP=0|1", "cursor pattern plane P (0 or 1) reads all 0 / all 1", "CURSOR.plane1=0"},
    {"BLTADDR.b=0|1", "BitBLT engine: address line b (0-21) stuck low / high", "BLTADDR.4=1"},
    {"BLTROP=nodest", "BitBLT engine: the raster operations read the destination as 0", "BLTROP=nodest"},
    {"BLTBUSY=stuck", "BitBLT engine: the busy bit (GR31 bit 0) never clears", "BLTBUSY=stuck"},
};

}  // namespace

// The span points straight at the array, which has static storage, so it stays valid for the whole
// run.
std::span<const FaultForm> fault_forms() { return FORMS; }

}  // namespace sim
