#include "launcher_options.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <memory>

#include "board/fault.h"
#include "board/memory_sizes.h"
#include "chip/block_faults.h"
#include "input/key_script.h"
#include "listings.h"
#include "pc/calendar.h"
#include "platform/ascii_case.h"
#include "platform/exit_status.h"
#include "output_target.h"
#include "printable_text.h"

namespace app {

namespace {

constexpr const char DESCRIPTION[] =
    "kalvix: the factory test program for KT graphics boards, run on a simulated PC.";

// The usage line says where the program's switches go.
class LauncherFormatter : public CLI::Formatter {
public:
    std::string make_usage(const CLI::App*, std::string) const override {
        return "Usage: kalvix [launcher options] [program switches]\n";
    }
};
constexpr const char FOOTER[] =
    "The launcher's options are the leading words that start with \"--\". Everything from\n"
    "the first other word on is the program's own command line (kalvix /h lists it).\n"
    "Exit status: 0 normal end, 3 command-line error or operator abort, 2 bad launcher option,\n"
    "4 output lost (a file the program writes, a screenshot or standard output could not be written).";

// Which --memory sizes each board takes, one line per group of boards.
std::string memory_table() {
    std::string table = "Memory sizes each board can carry (--memory):";
    std::vector<std::pair<std::string, std::string>> groups;  // sizes, boards
    for (const std::string& name : sim::preset_names()) {
        const std::string sizes = sim::memory_sizes_text(sim::find_preset(name)->family);
        auto group = std::find_if(groups.begin(), groups.end(), [&](const auto& g) { return g.first == sizes; });
        if (group == groups.end()) {
            groups.emplace_back(sizes, name);
        } else {
            group->second += ", " + name;
        }
    }
    for (const auto& [sizes, boards] : groups) table += "\n  " + sizes + ": " + boards;
    return table;
}

void register_options(CLI::App& cli, LauncherOptions& o) {
    cli.add_option("--board", o.board_name, "Board model (default KT-50X): " + [] {
        std::string names;
        for (const std::string& n : sim::preset_names()) names += (names.empty() ? "" : ", ") + n;
        return names;
    }());
    cli.add_option("--memory", o.memory_size, "Video memory: 256K, 512K, 1M, 2M, 3M or 4M, as far as the board can carry it (below; default: the board's)");
    cli.add_option("--fault", o.faults, "A fault the board is built with (repeatable; see the README)")
        ->allow_extra_args(false);
    cli.add_flag("--no-mouse", o.no_mouse, "No mouse driver in the PC");
    cli.add_flag("--mono-adapter", o.mono_adapter, "A second, monochrome adapter in the PC");
    cli.add_option("--bios-version", o.bios_version, "Video BIOS version X.YY");
    cli.add_flag("--vorsat-bios", o.vorsat_bios, "The board carries the BIOS line the program refuses");
    cli.add_option("--clock", o.clock, "Start of the virtual clock, YYYY-MM-DDTHH:MM:SS (default: host local time)");
    cli.add_option("--keys", o.keys, "Scripted keys and mouse events for a run without an operator, or @FILE");
    for (int n = 1; n <= 4; ++n)
        cli.add_option("--com" + std::to_string(n), o.devices.com[n - 1],
                       "Host file behind COM" + std::to_string(n) + " (default: ./COM" + std::to_string(n) + ")");
    for (int n = 1; n <= 3; ++n)
        cli.add_option("--lpt" + std::to_string(n), o.devices.lpt[n - 1],
                       "Host file behind LPT" + std::to_string(n) + " (default: ./LPT" + std::to_string(n) + ")");
    frontend::register_frontend_options(cli, o.frontend);
    // The name becomes the enum's number for CLI11 to store; anything else
    // is refused with the names.
    const CLI::Validator platform_names(
        [](std::string& value) -> std::string {
            if (value == "simulated" || value == "hardware") {
                value = std::to_string(static_cast<int>(value == "hardware" ? PlatformChoice::Hardware
                                                                            : PlatformChoice::Simulated));
                return "";
            }
            return value + " not in {simulated,hardware}";
        },
        "{simulated,hardware}");
    cli.add_flag("--list-tests", o.list_tests, "List the tests (index, script name, kind, chips) and exit");
    cli.add_flag("--list-faults", o.list_faults, "List every --fault form with an example and exit");
    cli.add_option("--result", o.result_path,
                   "A JSON document of the run, written when it ends (\"-\": standard error; see the README)");
    cli.add_option("--platform", o.platform,
                   "Where the program runs: simulated (default), or hardware, the graphics board of this"
                   " Linux PC (as root; see the README)")
        ->type_name("TEXT")
        ->transform(platform_names);
}

// The leading launcher words, with the value word of an option that takes
// one and was not given as --name=value; `first_program_word` is where the
// program's own words start.
std::vector<std::string> launcher_words(CLI::App& cli, int argc, const char* const* argv, int& first_program_word) {
    std::vector<std::string> words;
    int i = 1;
    while (i < argc && std::strncmp(argv[i], "--", 2) == 0) {
        const std::string word = argv[i++];
        words.push_back(word);
        if (word.find('=') != std::string::npos) continue;
        const CLI::Option* option = cli.get_option_no_throw(word);
        if (option != nullptr && option->get_expected_min() > 0 && i < argc) words.push_back(argv[i++]);
    }
    first_program_word = i;
    return words;
}

// The first option among the launcher words given an empty value
// ("--clock=" or --clock ""), or "". An empty value would otherwise quietly
// stand for the option's default.
std::string option_with_empty_value(CLI::App& cli, const std::vector<std::string>& words) {
    for (size_t i = 0; i < words.size(); ++i) {
        const std::string& word = words[i];
        const size_t equals = word.find('=');
        const std::string name = word.substr(0, equals);
        const CLI::Option* option = cli.get_option_no_throw(name);
        if (option == nullptr || option->get_expected_min() == 0) continue;
        if (equals != std::string::npos) {
            if (equals + 1 == word.size()) return name;
        } else if (i + 1 < words.size()) {
            if (words[++i].empty()) return name;
        }
    }
    return "";
}

// The first option that takes a value and is given more than once (only
// --fault may be repeated), or "". Which of two boards or clocks was meant
// cannot be told.
std::string option_given_twice(CLI::App& cli, const std::vector<std::string>& words) {
    std::vector<const CLI::Option*> seen;
    for (size_t i = 0; i < words.size(); ++i) {
        const std::string& word = words[i];
        const size_t equals = word.find('=');
        const CLI::Option* option = cli.get_option_no_throw(word.substr(0, equals));
        if (option == nullptr || option->get_expected_min() == 0) continue;
        if (equals == std::string::npos) ++i;  // its value word
        if (option->get_name() == "--fault") continue;
        if (std::find(seen.begin(), seen.end(), option) != seen.end()) return option->get_name();
        seen.push_back(option);
    }
    return "";
}

std::string upper(std::string_view text) { return ascii_upper(text); }

bool memory_kb_of(const std::string& size, uint32_t& kb) {
    static const struct { const char* text; uint32_t kb; } SIZES[] = {
        {"256K", 256}, {"512K", 512}, {"1M", 1024}, {"2M", 2048}, {"3M", 3072}, {"4M", 4096},
    };
    for (const auto& s : SIZES)
        if (upper(size) == s.text) {
            kb = s.kb;
            return true;
        }
    return false;
}

// "X.YY" as the status screen shows a version: the major version in AH in
// decimal (0-255), AL as two hexadecimal digits ("1.05" is 0105h, "2.1A"
// is 021Ah; letters in either case). Anything the screen could not show
// that way (one minor digit, three, a sign) is refused.
bool bios_version_of(const std::string& text, uint16_t& version) {
    const size_t dot = text.find('.');
    if (dot == std::string::npos || dot == 0 || dot > 3 || text.size() != dot + 3) return false;
    for (size_t i = 0; i < dot; ++i)
        if (!std::isdigit(static_cast<unsigned char>(text[i]))) return false;
    for (size_t i = dot + 1; i < text.size(); ++i)
        if (!std::isxdigit(static_cast<unsigned char>(text[i]))) return false;
    const int major = std::stoi(text.substr(0, dot));
    if (major > 255) return false;
    const int minor = std::stoi(text.substr(dot + 1), nullptr, 16);
    version = static_cast<uint16_t>(major << 8 | minor);
    return true;
}

// Edits (insert, delete, change a letter, case ignored) from one text to the other.
size_t edit_distance(const std::string& a, const std::string& b) {
    std::vector<size_t> row(b.size() + 1);
    for (size_t j = 0; j <= b.size(); ++j) row[j] = j;
    for (size_t i = 1; i <= a.size(); ++i) {
        size_t diagonal = row[0];
        row[0] = i;
        for (size_t j = 1; j <= b.size(); ++j) {
            const size_t above = row[j];
            const bool same = std::toupper(static_cast<unsigned char>(a[i - 1])) ==
                              std::toupper(static_cast<unsigned char>(b[j - 1]));
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (same ? 0 : 1)});
            diagonal = above;
        }
    }
    return row[b.size()];
}

// The board whose name is within two edits of `name` (the nearest, the
// first of a tie), or "": a name further off is no slip of the finger.
std::string nearest_board(const std::string& name) {
    std::string best;
    size_t best_distance = 3;
    for (const std::string& board : sim::preset_names()) {
        const size_t distance = edit_distance(name, board);
        if (distance < best_distance) {
            best = board;
            best_distance = distance;
        }
    }
    return best;
}

// Builds the machine options from what was given; the first problem found
// becomes `error`.
bool build_machine(LauncherOptions& o, std::string& error) {
    const sim::BoardConfig* preset = sim::find_preset(o.board_name);
    if (preset == nullptr) {
        const std::string nearest = nearest_board(o.board_name);
        error = "unknown board '" + o.board_name + "'" + (nearest.empty() ? "" : "; did you mean " + nearest + "?") +
                " (kalvix --help lists the boards)";
        return false;
    }
    sim::BoardConfig board = *preset;
    if (!o.memory_size.empty() && !memory_kb_of(o.memory_size, board.memory_kb)) {
        error = "--memory " + o.memory_size + ": not one of 256K, 512K, 1M, 2M, 3M, 4M";
        return false;
    }
    // Memory the chip cannot reach would fail its memory tests as a fault
    // of a board that cannot be built.
    if (!sim::memory_size_fits(board.family, board.memory_kb)) {
        error = "--memory " + o.memory_size + ": a " + board.model + " board carries " +
                sim::memory_sizes_text(board.family);
        return false;
    }
    for (const std::string& text : o.faults) {
        sim::Fault fault;
        std::string why;
        if (!sim::parse_fault(text, fault, why) || !sim::fault_fits_board(fault, board.memory_kb, why) ||
            !sim::fault_fits_chip(fault, board, why)) {
            error = "--" + why;  // "--fault 'TEXT': ..."
            return false;
        }
        board.faults.push_back(fault);
    }
    if (!o.bios_version.empty() && !bios_version_of(o.bios_version, board.bios_version)) {
        error = "--bios-version " + o.bios_version +
                ": expected X.YY, a decimal major version up to 255 and two hexadecimal digits, for example 1.05";
        return false;
    }
    if (o.no_mouse) board.mouse_driver = false;
    if (o.mono_adapter) board.mono_adapter = true;
    if (o.vorsat_bios) board.vorsat_bios = true;
    o.board = board;

    if (o.clock.empty()) {
        o.clock_start_epoch = sim::host_local_time_now();
    } else if (const auto start = sim::parse_local_time(o.clock)) {
        o.clock_start_epoch = *start;
    } else {
        error = "--clock " + o.clock + ": expected a date and time YYYY-MM-DDTHH:MM:SS between 1980 and 2099";
        return false;
    }
    if (!o.keys.empty()) {
        std::string why;
        if (!sim::load_key_script(o.keys, o.key_script, why)) {
            error = "--keys: " + why;
            return false;
        }
    }
    return true;
}

// On the real machine only the COM and LPT files mean something; the
// other options describe the simulated PC and its monitor. Returns the
// first of those given, or "".
std::string simulated_only_option_given(const CLI::App& cli) {
    for (const CLI::Option* option : cli.get_options()) {
        if (option->count() == 0) continue;
        const std::string name = option->get_name();
        if (name == "--platform" || name == "--result" || name.rfind("--com", 0) == 0 || name.rfind("--lpt", 0) == 0) continue;
        return name;
    }
    return "";
}

// The first of the program's words that is a launcher option ("/t
// --board KT-205"), or "": the program takes it for a switch of its own.
std::string misplaced_launcher_option(const CLI::App& cli, const std::vector<std::string>& program_words) {
    for (size_t i = 1; i < program_words.size(); ++i) {
        const std::string& word = program_words[i];
        if (word.rfind("--", 0) != 0) continue;
        const std::string name = word.substr(0, word.find('='));
        if (cli.get_option_no_throw(name) != nullptr) return name;
    }
    return "";
}

std::string one_line(std::string text) {
    std::replace(text.begin(), text.end(), '\n', ' ');
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

// A file the launcher or the PC's devices will write must be one that can
// take it: a directory or a block device is refused before the run.
std::string unusable_output_path(const LauncherOptions& options) {
    if (!options.result_path.empty() && options.result_path != "-") {
        if (const std::string why = output_path_refusal(options.result_path); !why.empty()) return "--result " + why;
    }
    for (size_t i = 0; i < options.devices.com.size(); ++i) {
        if (options.devices.com[i].empty()) continue;
        if (const std::string why = output_path_refusal(options.devices.com[i]); !why.empty())
            return "--com" + std::to_string(i + 1) + " " + why;
    }
    for (size_t i = 0; i < options.devices.lpt.size(); ++i) {
        if (options.devices.lpt[i].empty()) continue;
        if (const std::string why = output_path_refusal(options.devices.lpt[i]); !why.empty())
            return "--lpt" + std::to_string(i + 1) + " " + why;
    }
    return "";
}

}  // namespace

LauncherDecision parse_launcher_options(int argc, const char* const* argv, LauncherOptions& options) {
    CLI::App cli{DESCRIPTION, "kalvix"};
    // Only "--" words reach the launcher: "-h" is the program's help switch.
    cli.set_help_flag("--help", "Print this help and exit");
    cli.formatter(std::make_shared<LauncherFormatter>());
    cli.footer(memory_table() + "\n\n" + FOOTER);
    register_options(cli, options);

    int first_program_word = argc;
    std::vector<std::string> words = launcher_words(cli, argc, argv, first_program_word);
    options.launcher_words = words;
    LauncherDecision decision;
    if (const std::string name = option_with_empty_value(cli, words); !name.empty()) {
        decision.run_program = false;
        decision.exit_status = EXIT_LAUNCHER_ERROR;
        decision.text = "kalvix: " + name + ": the value is empty";
        return decision;
    }
    if (const std::string name = option_given_twice(cli, words); !name.empty()) {
        decision.run_program = false;
        decision.exit_status = EXIT_LAUNCHER_ERROR;
        decision.text = "kalvix: " + name + ": given more than once";
        return decision;
    }
    std::reverse(words.begin(), words.end());  // CLI11 takes them last first
    try {
        cli.parse(words);
    } catch (const CLI::CallForHelp&) {
        decision.run_program = false;
        decision.text = cli.help();
        return decision;
    } catch (const CLI::ExtrasError& e) {
        decision.run_program = false;
        decision.exit_status = EXIT_LAUNCHER_ERROR;
        decision.text = "kalvix: " + printable_text(one_line(e.what())) + " (kalvix --help lists the launcher options)";
        return decision;
    } catch (const CLI::ParseError& e) {
        decision.run_program = false;
        decision.exit_status = EXIT_LAUNCHER_ERROR;
        decision.text = "kalvix: " + printable_text(one_line(e.what()));
        return decision;
    }
    if (options.list_tests || options.list_faults) {
        decision.run_program = false;
        decision.text = options.list_tests ? test_list_text() : fault_list_text();
        if (options.list_tests && options.list_faults) decision.text += "\n\n" + fault_list_text();
        return decision;
    }
    std::string error;
    if (cli.count("--result") > 0 && options.result_path.empty()) {
        decision.run_program = false;
        decision.exit_status = 2;
        decision.text = "kalvix: --result: give a file name, or - for standard error";
        return decision;
    }
    if (const std::string refusal = unusable_output_path(options); !refusal.empty()) {
        decision.run_program = false;
        decision.exit_status = EXIT_LAUNCHER_ERROR;
        decision.text = "kalvix: " + printable_text(refusal);
        return decision;
    }
    if (options.platform == PlatformChoice::Hardware) {
        if (const std::string name = simulated_only_option_given(cli); !name.empty()) {
            decision.run_program = false;
            decision.exit_status = EXIT_LAUNCHER_ERROR;
            decision.text = "kalvix: " + name + " describes the simulated PC; it has no meaning with --platform hardware";
            return decision;
        }
    }
    if (!build_machine(options, error)) {
        decision.run_program = false;
        decision.exit_status = EXIT_LAUNCHER_ERROR;
        decision.text = "kalvix: " + printable_text(error);
        return decision;
    }
    options.program_words.assign(1, "kalvix");
    for (int i = first_program_word; i < argc; ++i) options.program_words.push_back(argv[i]);
    options.misplaced_launcher_option = misplaced_launcher_option(cli, options.program_words);
    return decision;
}

}  // namespace app
