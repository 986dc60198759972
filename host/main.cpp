/*
 * Collects settings from environment variables and the command line into HostOptions, checks them
 * and hands them to runHost, whose result becomes the exit code. The environment is read first, so
 * an option given on the command line replaces its value. Usage errors end the program with code 2
 * before the run starts.
 */
#include <CLI/CLI.hpp>

#include <cstdio>
#include <cstdlib>
#include <regex>
#include <string>
#include <vector>

#include "host/BuiltInScript.h"
#include "host/HostRunner.h"

namespace {

// A variable that is set but empty counts as not set and gives the fallback.
std::string environmentOr(const char* name, const std::string& fallback) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0' ? std::string(value) : fallback;
}

// "WxH" with both sides from 1 to kMaxSnapshotSide
bool parseSize(const std::string& text, int& width, int& height) {
    std::smatch match;
    // The whole text must match, so "180x320px" is refused. At most five digits a side keep
    // std::stoi within int's range; 99999 gets through here and fails the limit below.
    if (!std::regex_match(text, match, std::regex("([0-9]{1,5})x([0-9]{1,5})"))) return false;
    width = std::stoi(match[1].str());
    height = std::stoi(match[2].str());
    return width >= 1 && height >= 1 && width <= host::kMaxSnapshotSide && height <= host::kMaxSnapshotSide;
}

}  // namespace

int main(int argc, char** argv) {
    host::HostOptions options;
    options.gameServer = environmentOr("BUBBLE_GAME_SERVER", "");
    options.supportServer = environmentOr("BUBBLE_SUPPORT_SERVER", "");
    options.dataDir = environmentOr("BUBBLE_DATA_DIR", "");
    std::vector<std::string> answers;
    std::string snapshotSize;

    // The options below are bound to variables by reference and filled during cli.parse, so those
    // variables must outlive that call.
    CLI::App cli{"Headless desktop host of the bubble-shooter core"};
    cli.add_option("--data-dir", options.dataDir,
                   "Folder for the key-value store and written files (env BUBBLE_DATA_DIR; "
                   "default: the user's data folder)");
    cli.add_option("--resources", options.resourceDir, "Folder of the game's assets (default: ./resources)");
    bool noScript = false;
    CLI::Option* script =
        cli.add_option("--script", options.scriptFile,
                       "Input script: lines '<seconds> down|move|up|cancel <id> <x> <y>', '<seconds> tap <name>', "
                       "'<seconds> tap-if-shown <name>', '<seconds> picture <name>' (with --snapshots), "
                       "'<seconds> back', '<seconds> key <code>', '<seconds> background|foreground|quit' "
                       "(default: the built-in script, see --print-script)");
    // Giving both --no-script and --script is a parse error, which ends with code 2 below.
    cli.add_flag("--no-script", noScript, "No scripted input at all")->excludes(script);
    bool printScript = false;
    cli.add_flag("--print-script", printScript, "Print the built-in script and exit");
    cli.add_option("--duration", options.durationSeconds, "Simulated seconds to run (default 30, at most 86400)")
        ->check(CLI::Validator(
            [](std::string& text) -> std::string {
                char* end = nullptr;
                const double seconds = std::strtod(text.c_str(), &end);
                // end equal to the start means no number was read, and a leftover character
                // refuses text such as "30s". The comparisons are negated so that NaN, for which
                // each of them is false, is refused as well.
                if (end == text.c_str() || *end != '\0' || !(seconds > 0) || !(seconds <= host::kMaxDurationSeconds)) {
                    return "'" + text + "' is not a number of seconds above 0 and at most 86400";
                }
                // For a CLI11 validator an empty string means the value is accepted; other text is
                // the error message.
                return std::string();
            },
            "SECONDS"));
    // CLI::Range includes both of its ends, so 1 and kMaxViewSide are accepted.
    cli.add_option("--width", options.width, "Visible width in points (default 720)")
        ->check(CLI::Range(1, host::kMaxViewSide));
    cli.add_option("--height", options.height, "Visible height in points (default 1280)")
        ->check(CLI::Range(1, host::kMaxViewSide));
    cli.add_option("--game-server", options.gameServer,
                   "Base address of the game server, e.g. http://127.0.0.1:8080 (env BUBBLE_GAME_SERVER)");
    cli.add_option("--support-server", options.supportServer,
                   "Base address of the customer-service server, e.g. https://cs.example "
                   "(env BUBBLE_SUPPORT_SERVER)");
    // The answers are only collected as text here; they are split at '=' once the parse has
    // succeeded.
    cli.add_option("--platform", answers,
                   "Answer of the desktop platform half, NAME=VALUE (repeatable): version_code=N, "
                   "price_factor=X, device_id=TEXT, from_notification=true|false, online=true|false, "
                   "social_logged_in=true|false, access_token=TEXT (visible in the process list: for "
                   "testing only); a method without an answer is missing, and the game gives its "
                   "neutral answer");
    cli.add_option("--log-level", options.logLevel, "debug, info, warn or error (default info)")
        ->check(CLI::IsMember({"debug", "info", "warn", "error"}));
    // The leading '!' makes the flag store false, so initialFocus keeps its default of true unless
    // the flag is given.
    cli.add_flag("!--no-initial-focus", options.initialFocus, "Do not give the window focus after the launch");
    cli.add_flag("--quiet", options.quiet,
                 "Standard output keeps only the end line and the summary after it (no scene, event or picture "
                 "lines), standard error only errors");
    cli.add_flag("--frame-stats", options.frameStats,
                 "At the end, the median CPU time of a frame and the slowest frames");
    cli.add_option("--snapshots", options.snapshotDir,
                   "Folder for PNG pictures of the frames: one when a scene has taken over (its transition "
                   "ended) and one at the end of the run, named in order with the scene's kind "
                   "(0001-Scene.png, ...)");
    cli.add_option("--snapshot-at", options.snapshotTimes,
                   "Also a picture at this many seconds of simulated time (repeatable; needs --snapshots)")
        ->check(CLI::NonNegativeNumber);
    cli.add_option("--snapshot-size", snapshotSize,
                   "Scale the pictures to WxH pixels, e.g. 180x320 (needs --snapshots)");
    // CLI11 reports a request for help by exception too, and those types derive from ParseError.
    // Their handlers must therefore come first, or asking for help would end as a usage error with
    // code 2.
    try {
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp& help) {
        return cli.exit(help);
    } catch (const CLI::CallForAllHelp& help) {
        return cli.exit(help);
    } catch (const CLI::ParseError& error) {
        // one line, and the exit code of a usage error
        std::fprintf(stderr, "bubble_host: %s (see --help)\n", error.what());
        return 2;
    }
    // Comes after the parse, so a bad option still ends with code 2 even when --print-script is
    // given.
    if (printScript) {
        std::fputs(host::builtInScript(), stdout);
        return 0;
    }
    // With --no-script both scriptFile and scriptText stay empty, which stands for no scripted
    // input.
    if (options.scriptFile.empty() && !noScript) options.scriptText = host::builtInScript();

    for (const std::string& answer : answers) {
        // Split at the first '=', so a value may contain more of them: "device_id=a=b" gives the
        // name "device_id" and the value "a=b". "online=" is accepted with an empty value, while
        // "=x" has no name and is refused.
        const auto equals = answer.find('=');
        if (equals == std::string::npos || equals == 0) {
            std::fprintf(stderr, "--platform expects NAME=VALUE, got '%s'\n", answer.c_str());
            return 2;
        }
        // When a name is given twice, the later answer replaces the earlier one.
        options.platformAnswers[answer.substr(0, equals)] = answer.substr(equals + 1);
    }
    // Without a size the sides stay 0, which means the view's size. parseSize may already have
    // written sides that are out of range when it returns false, but the program ends here before
    // they are used.
    if (!snapshotSize.empty() && !parseSize(snapshotSize, options.snapshotWidth, options.snapshotHeight)) {
        std::fprintf(stderr, "--snapshot-size expects WxH with sides from 1 to %d, got '%s'\n", host::kMaxSnapshotSide,
                     snapshotSize.c_str());
        return 2;
    }
    return host::runHost(options);
}
