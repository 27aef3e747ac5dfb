// kalvix_vga_dump: the registers, DAC and text buffer of a VGA board, on
// this PC's board or on a simulated one, for comparing the two.
//
//   kalvix_vga_dump --out FILE (--hardware [--handshake DEVICE] | --board MODEL [--pictures DIR])
//                   modes | screens PROGRAM-SWITCHES...
//
// "modes" sets each standard mode (00h-07h, 0Dh-13h) through int 10h and
// dumps it as "mode MM ...". "screens" runs the program with the given
// switches; at each operator wait it dumps the board as "wait N NAME ...",
// then answers the wait with Enter. On a simulated board --pictures writes
// each wait's picture as DIR/wait-N.ppm. On hardware --handshake writes
// "shot N" to DEVICE at each wait and waits (at most two minutes) for a
// line back, so that whoever is at the other end can photograph the screen.
// Exit status: 0 done, 1 failed (told on stderr), 2 bad command line.
#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "display/chip_display.h"
#include "driver/program_main.h"
#include "hw_session.h"
#include "machine.h"
#include "register_dump.h"
#include "sim_platform.h"
#include "wait_hook_platform.h"

namespace {

constexpr uint8_t STANDARD_MODES[] = {0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07,
                                      0x0D, 0x0E, 0x0F, 0x10, 0x11, 0x12, 0x13};
constexpr int HANDSHAKE_TIMEOUT_MS = 120'000;

struct Options {
    std::string out_path;
    bool hardware = false;
    std::string handshake;
    std::string board = "KT-102";
    std::string pictures;
    std::string command;
    std::vector<std::string> program_words{"kalvix"};
};

int usage(const char* why) {
    std::fprintf(stderr,
                 "kalvix_vga_dump: %s\nusage: kalvix_vga_dump --out FILE (--hardware [--handshake DEVICE] | "
                 "--board MODEL [--pictures DIR]) modes | screens PROGRAM-SWITCHES...\n",
                 why);
    return 2;
}

// The serial line to the photographer: raw, so that nothing is echoed.
class Handshake {
public:
    explicit Handshake(const std::string& device) : device_(device) {
        fd_ = ::open(device.c_str(), O_RDWR | O_NOCTTY);
        if (fd_ < 0) throw std::runtime_error("cannot open " + device + ": " + std::strerror(errno));
        termios t{};
        if (::tcgetattr(fd_, &t) == 0) {
            ::cfmakeraw(&t);
            ::tcsetattr(fd_, TCSANOW, &t);
        }
    }
    ~Handshake() { ::close(fd_); }
    Handshake(const Handshake&) = delete;
    Handshake& operator=(const Handshake&) = delete;

    void shot(unsigned n) {
        const std::string line = "shot " + std::to_string(n) + "\n";
        if (::write(fd_, line.data(), line.size()) != static_cast<ssize_t>(line.size()))
            throw std::runtime_error("cannot write to " + device_ + ": " + std::strerror(errno));
        for (int waited_ms = 0;;) {
            pollfd p{fd_, POLLIN, 0};
            const int ready = ::poll(&p, 1, 1000);
            if (ready > 0) {
                char c = 0;
                if (::read(fd_, &c, 1) == 1 && c == '\n') return;
                continue;
            }
            waited_ms += 1000;
            if (waited_ms >= HANDSHAKE_TIMEOUT_MS)
                throw std::runtime_error("no answer on " + device_ + " to \"shot " + std::to_string(n) +
                                         "\" within two minutes");
        }
    }

private:
    std::string device_;
    int fd_ = -1;
};

bool dump_modes(Platform& p, std::FILE* out) {
    REGS r;
    r.ax = 0x0F00;
    p.bios_video(r);
    const uint8_t startup = r.al() & 0x7F;
    bool ok = true;
    for (uint8_t mode : STANDARD_MODES) {
        r = REGS{};
        r.ax = mode;
        p.bios_video(r);
        char tag[16];
        std::snprintf(tag, sizeof tag, "mode %02X", mode);
        ok = dump_vga_state(p, out, tag) && ok;
    }
    r = REGS{};
    r.ax = startup;
    p.bios_video(r);
    return ok;
}

bool write_ppm(const std::string& path, const sim::RgbImage& image) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (f == nullptr) return false;
    std::fprintf(f, "P6\n%d %d\n255\n", image.width, image.height);
    for (uint32_t px : image.pixels) {
        const unsigned char rgb[3] = {static_cast<unsigned char>(px >> 16), static_cast<unsigned char>(px >> 8),
                                      static_cast<unsigned char>(px)};
        std::fwrite(rgb, 1, 3, f);
    }
    const bool ok = !std::ferror(f);
    return std::fclose(f) == 0 && ok;
}

// The program with its waits answered; `at_wait` photographs each screen.
int run_screens(Platform& p, const Options& o, std::FILE* out, const std::function<void(unsigned)>& at_wait) {
    unsigned waits = 0;
    bool ok = true;
    WaitHookPlatform hooked(p, [&](Platform& inner, const char* wait, const char*) {
        ++waits;
        ok = dump_vga_state(inner, out, "wait " + std::to_string(waits) + " " + wait) && ok;
        at_wait(waits);
    });
    const ScopedPlatform installed(hooked);
    std::vector<const char*> argv;
    for (const std::string& w : o.program_words) argv.push_back(w.c_str());
    const int status = program_main(static_cast<int>(argv.size()), argv.data());
    std::fflush(stdout);
    if (!ok) {
        std::fprintf(stderr, "kalvix_vga_dump: cannot write %s\n", o.out_path.c_str());
        return 1;
    }
    return status;
}

int run(const Options& o, std::FILE* out) {
    if (o.hardware) {
        std::unique_ptr<Handshake> handshake;
        if (!o.handshake.empty()) handshake = std::make_unique<Handshake>(o.handshake);
        hw::HwOptions hw_options;
        return hw::run_on_hardware(hw_options, [&](Platform& p) {
            if (o.command == "modes") return dump_modes(p, out) ? 0 : 1;
            return run_screens(p, o, out, [&](unsigned n) {
                if (handshake) handshake->shot(n);
            });
        });
    }
    const sim::BoardConfig* preset = sim::find_preset(o.board);
    if (preset == nullptr) return usage(("unknown board " + o.board).c_str());
    sim::MachineOptions machine_options;
    machine_options.board = *preset;
    sim::Machine machine(machine_options);
    sim::SimPlatform platform(machine);
    if (o.command == "modes") return dump_modes(platform, out) ? 0 : 1;
    bool pictures_ok = true;
    const int status = run_screens(platform, o, out, [&](unsigned n) {
        if (o.pictures.empty()) return;
        const std::string path = o.pictures + "/wait-" + std::to_string(n) + ".ppm";
        if (!write_ppm(path, sim::monitor_picture(machine.chip(), machine.clock().now_ns()))) {
            std::fprintf(stderr, "kalvix_vga_dump: cannot write %s\n", path.c_str());
            pictures_ok = false;
        }
    });
    return pictures_ok ? status : 1;
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    int i = 1;
    for (; i < argc; ++i) {
        const std::string a = argv[i];
        auto value = [&](std::string& into) {
            if (i + 1 >= argc) return false;
            into = argv[++i];
            return !into.empty();
        };
        if (a == "--hardware") {
            o.hardware = true;
        } else if (a == "--out" || a == "--handshake" || a == "--board" || a == "--pictures") {
            std::string& into = a == "--out" ? o.out_path : a == "--handshake" ? o.handshake
                              : a == "--board" ? o.board : o.pictures;
            if (!value(into)) return usage((a + " needs a value").c_str());
        } else if (a == "modes" || a == "screens") {
            o.command = a;
            ++i;
            break;
        } else {
            return usage(("unknown argument " + a).c_str());
        }
    }
    if (o.command.empty()) return usage("modes or screens missing");
    if (o.out_path.empty()) return usage("--out missing");
    if (o.command == "modes" && i < argc) return usage("modes takes no program switches");
    for (; i < argc; ++i) o.program_words.emplace_back(argv[i]);

    std::FILE* out = std::fopen(o.out_path.c_str(), "w");
    if (out == nullptr) {
        std::fprintf(stderr, "kalvix_vga_dump: cannot write %s: %s\n", o.out_path.c_str(), std::strerror(errno));
        return 1;
    }
    int status = 1;
    try {
        status = run(o, out);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "kalvix_vga_dump: %s\n", e.what());
    }
    if (std::fclose(out) != 0) {
        std::fprintf(stderr, "kalvix_vga_dump: cannot write %s\n", o.out_path.c_str());
        return 1;
    }
    return status;
}
