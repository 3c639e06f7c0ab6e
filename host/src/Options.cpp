/*
 * Parses vyrhost's command line into an Options value: the command must come first and the library
 * second, then each later argument is matched as an option, checked against the commands that take
 * it, and its value checked against its range. Rules that join several options are tested only
 * after the loop, so the order in which options are given does not matter to them. The number
 * helpers accept text only when the whole of it is the number.
 */
#include "Options.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace vyrhost
{
namespace
{
// The whole text as a number, infinities and NaN included.
bool parseWholeNumber(const std::string& text, double& value)
{
    if (text.empty())
        return false;
    const char* begin = text.data();
    const char* end = begin + text.size();
    // from_chars does not take a leading plus sign, so it is stepped over: "+0.5" reads as 0.5.
    if (*begin == '+')
        ++begin;
    double parsed = 0.0;
    const auto result = std::from_chars(begin, end, parsed, std::chars_format::general);
    // Trailing text fails the parse: "0.5x" stops at the 'x', so ptr falls short of end.
    if (result.ptr != end)
        return false;
    if (result.ec == std::errc::result_out_of_range)
    {
        // A number past what a double holds is what it rounds to: 0 (or a
        // value below the smallest normal one) when it is too small, an
        // infinity when too large, which the ranges then refuse by name.
        // strtod reads the same text, and says which.
        parsed = std::strtod(std::string(begin, end).c_str(), nullptr);
    }
    else if (result.ec != std::errc())
        return false;
    value = parsed;
    return true;
}
} // namespace

// Infinities and NaN, which parseWholeNumber lets through, are refused here; value is left as it
// was on any failure.
bool parseWholeDouble(const std::string& text, double& value)
{
    double parsed = 0.0;
    if (! parseWholeNumber(text, parsed) || ! std::isfinite(parsed))
        return false;
    value = parsed;
    return true;
}

// Base 10 with an optional minus sign only; a value past int, such as 3000000000, fails as out of
// range, and the whole text must be used.
bool parseWholeInt(const std::string& text, int& value)
{
    if (text.empty())
        return false;
    int parsed = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), parsed);
    if (result.ec != std::errc() || result.ptr != text.data() + text.size())
        return false;
    value = parsed;
    return true;
}

std::string usageText()
{
    return "usage:\n"
           "  vyrhost describe LIB\n"
           "  vyrhost render LIB (--input FILE | --demo) --output FILE [--config 2x2|1x1|1x2]\n"
           "                 [--rate HZ] [--block N] [--set INDEX=VALUE]... [--bypass]\n"
           "                 [--state-in DIR] [--state-out DIR]\n"
           "  vyrhost open LIB [--input FILE | --demo] [--config 2x2|1x1|1x2] [--rate HZ] [--block N]\n"
           "               [--set INDEX=VALUE]... [--bypass] [--state-in DIR]\n"
           "               [--snapshot FILE.png|FILE.jpg --after SECONDS]\n"
           "--output - and --snapshot - write to standard output.\n";
}

bool parseOptions(int argc, const char* const* argv, Options& options, std::string& error)
{
    // Reset first, so that nothing from an earlier call survives into this result, whether parsing
    // succeeds or fails.
    options = Options();
    if (argc < 2)
    {
        error = "no command given (describe, render or open)";
        return false;
    }

    const std::string command = argv[1];
    // Help is recognised only as the first argument, and whatever follows it is ignored.
    if (command == "--help" || command == "-h" || command == "help")
    {
        options.command = Options::Command::help;
        return true;
    }
    if (command == "describe")
        options.command = Options::Command::describe;
    else if (command == "render")
        options.command = Options::Command::render;
    else if (command == "open")
        options.command = Options::Command::open;
    else
    {
        error = "unknown command: " + command;
        return false;
    }

    // An option where the library belongs, as in "render --input x", is reported as a missing
    // library rather than an unknown option.
    if (argc < 3 || std::string(argv[2]).rfind("--", 0) == 0)
    {
        error = command + " needs the plug-in library as its first argument";
        return false;
    }
    options.library = argv[2];

    const bool render = options.command == Options::Command::render;
    const bool open = options.command == Options::Command::open;
    bool afterGiven = false;

    for (int i = 3; i < argc; ++i)
    {
        const std::string option = argv[i];
        // takesValue consumes the next argument by advancing i, so the loop does not read it
        // again; the value is taken as it stands, even one that starts with "--".
        auto takesValue = [&](std::string& value) {
            if (i + 1 >= argc)
            {
                error = option + " needs a value";
                return false;
            }
            value = argv[++i];
            return true;
        };
        // Gives, for instance, "--output is not an option of open" when an option belongs to
        // another command.
        auto allowed = [&](bool ok) {
            if (! ok)
                error = option + " is not an option of " + command;
            return ok;
        };

        std::string value;
        if (option == "--input")
        {
            if (! allowed(render || open) || ! takesValue(value))
                return false;
            // Only --input is refused when repeated; a repeated --output, --config, --rate,
            // --block, --state-in, --state-out, --snapshot or --after replaces the earlier value.
            if (! options.input.empty())
            {
                error = "--input given twice";
                return false;
            }
            options.input = value;
        }
        else if (option == "--demo")
        {
            if (! allowed(render || open))
                return false;
            options.demo = true;
        }
        else if (option == "--output")
        {
            if (! allowed(render) || ! takesValue(value))
                return false;
            options.output = value;
        }
        else if (option == "--config")
        {
            if (! allowed(render || open) || ! takesValue(value))
                return false;
            if (value == "2x2")
                options.configInputs = 2, options.configOutputs = 2;
            else if (value == "1x1")
                options.configInputs = 1, options.configOutputs = 1;
            else if (value == "1x2")
                options.configInputs = 1, options.configOutputs = 2;
            else
            {
                error = "--config takes 2x2, 1x1 or 1x2, not " + value;
                return false;
            }
            // configGiven is what tells a chosen configuration apart, since configInputs and
            // configOutputs stay 0 otherwise.
            options.configGiven = true;
        }
        else if (option == "--rate")
        {
            if (! allowed(render || open) || ! takesValue(value))
                return false;
            double rate = 0.0;
            // Both bounds are inclusive and any finite notation works: "44.1e3" gives 44100, while
            // "inf" fails in parseWholeDouble.
            if (! parseWholeDouble(value, rate) || rate < 8000.0 || rate > 768000.0)
            {
                error = "--rate takes a sample rate from 8000 to 768000 Hz, not " + value;
                return false;
            }
            options.rate = rate;
            options.rateGiven = true;
        }
        else if (option == "--block")
        {
            if (! allowed(render || open) || ! takesValue(value))
                return false;
            int block = 0;
            if (! parseWholeInt(value, block) || block < 1 || block > 65536)
            {
                error = "--block takes a block size from 1 to 65536 samples, not " + value;
                return false;
            }
            options.blockSize = block;
        }
        else if (option == "--set")
        {
            if (! allowed(render || open) || ! takesValue(value))
                return false;
            const auto equals = value.find('=');
            int index = 0;
            double parameterValue = 0.0;
            // The index must be a whole non-negative int. The value goes through parseWholeNumber,
            // so an infinity or NaN passes here and reaches the range test below, where NaN fails
            // both comparisons: "3=nan" gives "--set 3: a parameter takes a value from 0 to 1, not
            // nan". Every --set is kept in order, repeated indices included.
            if (equals == std::string::npos || ! parseWholeInt(value.substr(0, equals), index) || index < 0
                || ! parseWholeNumber(value.substr(equals + 1), parameterValue))
            {
                error = "--set takes INDEX=VALUE with a parameter index and a number, not " + value;
                return false;
            }
            // A host hands parameters normalised values: nothing else reaches
            // the plug-in from here.
            if (! (parameterValue >= 0.0 && parameterValue <= 1.0))
            {
                error = "--set " + std::to_string(index) + ": a parameter takes a value from 0 to 1, not "
                      + value.substr(equals + 1);
                return false;
            }
            // + 0.0f turns -0 into 0.
            options.sets.emplace_back(index, static_cast<float>(parameterValue) + 0.0f);
        }
        else if (option == "--bypass")
        {
            if (! allowed(render || open))
                return false;
            options.bypass = true;
        }
        else if (option == "--state-in")
        {
            if (! allowed(render || open) || ! takesValue(value))
                return false;
            options.stateIn = value;
        }
        else if (option == "--state-out")
        {
            if (! allowed(render) || ! takesValue(value))
                return false;
            options.stateOut = value;
        }
        else if (option == "--snapshot")
        {
            // imageTypeForName sets snapshotType and writes its own error; because it runs before
            // the name is stored, a refused name such as "x.gif" leaves snapshot empty.
            if (! allowed(open) || ! takesValue(value) || ! imageTypeForName(value, options.snapshotType, error))
                return false;
            options.snapshot = value;
        }
        else if (option == "--after")
        {
            if (! allowed(open) || ! takesValue(value))
                return false;
            double seconds = 0.0;
            // Inclusive range: "--after 0" asks for the snapshot on the first pass of the open
            // loop.
            if (! parseWholeDouble(value, seconds) || seconds < 0.0 || seconds > 3600.0)
            {
                error = "--after takes a number of seconds from 0 to 3600, not " + value;
                return false;
            }
            options.snapshotAfter = seconds;
            afterGiven = true;
        }
        else
        {
            error = "unknown option: " + option;
            return false;
        }
    }

    // Checked after the loop, so "--demo --input f" and "--input f --demo" fail alike.
    if (! options.input.empty() && options.demo)
    {
        error = "--input and --demo exclude each other";
        return false;
    }
    if (render && options.input.empty() && ! options.demo)
    {
        error = "render needs --input FILE or --demo";
        return false;
    }
    if (render && options.output.empty())
    {
        error = "render needs --output FILE";
        return false;
    }
    // True when exactly one of the two was given: "--snapshot a.png" without --after fails, and so
    // does "--after 5" alone.
    if (options.snapshot.empty() != ! afterGiven)
    {
        error = "--snapshot and --after go together";
        return false;
    }
    return true;
}
} // namespace vyrhost
