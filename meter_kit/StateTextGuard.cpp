#include "StateTextGuard.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <utility>

namespace vyrkit
{
namespace
{
// Well-formed UTF-8 as Unicode defines it: no overlong forms, no surrogates,
// nothing above U+10FFFF. JUCE's own validity check lets through lead bytes
// (F8 to FB) that its text pointers then step over by the wrong length.
bool isWellFormedUtf8(const unsigned char* s, size_t n) noexcept
{
    size_t i = 0;
    while (i < n)
    {
        // Runs of ASCII sixteen bytes at a time: a track name may be megabytes
        // long.
        for (; n - i >= 16; i += 16)
        {
            std::uint64_t a = 0, b = 0;
            std::memcpy(&a, s + i, 8);
            std::memcpy(&b, s + i + 8, 8);
            if (((a | b) & 0x8080808080808080u) != 0)
                break;
        }
        if (i >= n)
            break;
        const unsigned char b = s[i];
        if (b < 0x80)
        {
            ++i;
            continue;
        }
        int extra = 0;
        unsigned char low = 0x80, high = 0xbf; // the range of the second byte
        if (b >= 0xc2 && b <= 0xdf)
            extra = 1;
        else if (b >= 0xe0 && b <= 0xef)
        {
            extra = 2;
            if (b == 0xe0)
                low = 0xa0;
            else if (b == 0xed)
                high = 0x9f;
        }
        else if (b >= 0xf0 && b <= 0xf4)
        {
            extra = 3;
            if (b == 0xf0)
                low = 0x90;
            else if (b == 0xf4)
                high = 0x8f;
        }
        else
            return false;

        if (n - i <= static_cast<size_t>(extra))
            return false;
        if (s[i + 1] < low || s[i + 1] > high)
            return false;
        for (int k = 2; k <= extra; ++k)
            if ((s[i + static_cast<size_t>(k)] & 0xc0) != 0x80)
                return false;
        i += static_cast<size_t>(extra) + 1;
    }
    return true;
}

// JUCE's characters of element and attribute names, of which ASCII only: what
// the parser takes for a letter beyond ASCII depends on the locale.
bool isNameCharacter(unsigned char c) noexcept
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' || c == ':'
        || c == '.';
}

// The white space of XML, which the parser skips too (it also skips others,
// which are refused here wherever the difference would matter).
bool isWhiteSpace(unsigned char c) noexcept { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// The length in bytes of the reference at s[0] == '&' (n bytes on), or 0 when
// it is none the parser reads correctly: a named one of the five it knows (in
// any letter case), or a character by its decimal (at most 12 digits) or
// hexadecimal (at most 8) number, which must be a code point other than 0 and
// the surrogates. Others the parser would look up in a document type or reject,
// and carry on.
size_t referenceLength(const unsigned char* s, size_t n, std::uint32_t& character) noexcept
{
    static constexpr struct
    {
        const char* name;
        char character;
    } named[] = { { "amp;", '&' }, { "quot;", '"' }, { "apos;", '\'' }, { "lt;", '<' }, { "gt;", '>' } };
    for (const auto& entity : named)
    {
        const size_t length = std::strlen(entity.name);
        if (n - 1 < length)
            continue;
        size_t k = 0;
        for (; k < length; ++k)
        {
            unsigned char c = s[1 + k];
            if (c >= 'A' && c <= 'Z')
                c = static_cast<unsigned char>(c - 'A' + 'a');
            if (c != static_cast<unsigned char>(entity.name[k]))
                break;
        }
        if (k == length)
        {
            character = static_cast<std::uint32_t>(entity.character);
            return 1 + length;
        }
    }
    size_t i = 1;
    if (i >= n || s[i] != '#')
        return 0;
    ++i;
    const bool hex = i < n && (s[i] == 'x' || s[i] == 'X');
    if (hex)
        ++i;
    std::uint64_t code = 0;
    int digits = 0;
    for (; i < n && s[i] != ';'; ++i)
    {
        const unsigned char c = s[i];
        int value = -1;
        if (c >= '0' && c <= '9')
            value = c - '0';
        else if (hex && c >= 'a' && c <= 'f')
            value = c - 'a' + 10;
        else if (hex && c >= 'A' && c <= 'F')
            value = c - 'A' + 10;
        if (value < 0 || ++digits > (hex ? 8 : 12))
            return 0;
        code = code * (hex ? 16u : 10u) + static_cast<std::uint64_t>(value);
    }
    if (i >= n || digits == 0 || code == 0 || code > 0x10ffff || (code >= 0xd800 && code <= 0xdfff))
        return 0;
    character = static_cast<std::uint32_t>(code);
    return i + 1;
}

// Walks the text the way juce::XmlDocument reads it, refusing at the first thing
// the parser would not read correctly. Every step moves forward, and every search
// (for the end of a comment, a CDATA section or a processing instruction) either
// moves past what it found or refuses, so the walk is linear.
class Walk
{
public:
    // namesBefore: the names already counted against maximumStateNames, of
    // attributes cut out of this text.
    Walk(const unsigned char* s, size_t n, const char* droppableName, int namesBefore = 0) noexcept
        : text(s), size(n), droppable(droppableName), names(namesBefore)
    {
    }

    // The spans of the document element's droppable attributes, and whether one
    // of them is over a value bound.
    std::vector<StateTextSpan> droppableSpans;
    bool droppableOverBound = false;
    // The cost of reading the values, all of them and the droppable ones.
    size_t totalCost = 0, droppableCost = 0;

    bool document()
    {
        // Before the element: white space, comments and processing instructions,
        // which the parser skips. A document type it would parse (and expand its
        // entities), so none is accepted.
        for (;;)
        {
            skipWhiteSpace();
            if (startsWith("<!--"))
            {
                if (! skipPast("-->", 4))
                    return false;
            }
            else if (startsWith("<?"))
            {
                if (! skipPast("?>", 2))
                    return false;
            }
            else
                break;
        }
        // The parser stops after the element: what follows is never read.
        return at('<') && element(1);
    }

    // Whether the quoted value whose opening quote is at `quote` is over a value
    // bound; the text must be well-formed up to its closing quote.
    bool isOverBound(size_t quote) noexcept
    {
        pos = quote;
        size_t cost = 0;
        return quotedValue(cost) != Value::read;
    }

private:
    bool at(unsigned char c) const noexcept { return pos < size && text[pos] == c; }

    bool startsWith(const char* s) const noexcept
    {
        const size_t n = std::strlen(s);
        return size - pos >= n && std::memcmp(text + pos, s, n) == 0;
    }

    void skipWhiteSpace() noexcept
    {
        while (pos < size && isWhiteSpace(text[pos]))
            ++pos;
    }

    // From `offset` bytes on, moves past the next `terminator`; false when there
    // is none.
    bool skipPast(const char* terminator, size_t offset) noexcept
    {
        const size_t n = std::strlen(terminator);
        for (size_t j = pos + offset; j + n <= size; ++j)
        {
            if (std::memcmp(text + j, terminator, n) == 0)
            {
                pos = j + n;
                return true;
            }
        }
        return false;
    }

    bool skipName() noexcept
    {
        const size_t start = pos;
        while (pos < size && isNameCharacter(text[pos]))
            ++pos;
        return pos > start;
    }

    // The name of an element or an attribute, which JUCE keeps in its
    // process-wide string pool: a chunk may not flood the pool.
    bool name() noexcept { return skipName() && ++names <= maximumStateNames; }

    bool reference(std::uint32_t& character) noexcept
    {
        const size_t length = referenceLength(text + pos, size - pos, character);
        pos += length;
        return length != 0;
    }

    // The characters JUCE's writer puts into an attribute value as they are;
    // it writes every other one as a reference.
    static bool writtenAsItIs(std::uint32_t c) noexcept
    {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')
            || (c < 128 && std::strchr(" .,;:-()_+=?!$#@[]/|*%~{}'\\", static_cast<int>(c)) != nullptr && c != 0);
    }

    static size_t utf8Bytes(std::uint32_t c) noexcept { return c < 0x80 ? 1 : c < 0x800 ? 2 : c < 0x10000 ? 3 : 4; }

    // The bytes the writer writes for a character it escapes: a named reference
    // for the markup characters, a decimal one for every other.
    static size_t referenceBytes(std::uint32_t c) noexcept
    {
        switch (c)
        {
            case '&': return 5;
            case '"': return 6;
            case '<':
            case '>': return 4;
            default: break;
        }
        size_t digits = 1;
        for (; c >= 10; c /= 10)
            ++digits;
        return digits + 3;
    }

    static size_t bytesAsWritten(std::uint32_t c) noexcept { return writtenAsItIs(c) ? 1 : referenceBytes(c); }

    // Decodes the well-formed UTF-8 character at pos, and moves past it.
    std::uint32_t nextCharacter() noexcept
    {
        const unsigned char c = text[pos];
        const size_t length = c >= 0xf0 ? 4 : c >= 0xe0 ? 3 : c >= 0xc0 ? 2 : 1;
        std::uint32_t code = length == 1 ? c : c & (0x7fu >> length);
        for (size_t k = 1; k < length; ++k)
            code = (code << 6) | (text[pos + k] & 0x3fu);
        pos += length;
        return code;
    }

    enum class Value
    {
        refused,
        overBound,
        read
    };

    // A quoted attribute value: any characters up to the closing quote, '&'
    // starting a reference. The parser builds the value by appending each run of
    // plain characters and each reference, and every append copies the whole
    // value so far: the cost is the number of appends times the value's length.
    // The value is over the bound when that cost passes maximumStateValueCost,
    // counted for this text and for the text JUCE's writer would make of the same
    // value (one reference for every character it escapes), or when that text
    // passes maximumStateValueBytes, so that a state saved from an accepted one
    // is accepted too.
    Value quotedValue(size_t& cost) noexcept
    {
        const unsigned char quote = text[pos++];
        size_t bytes = 0, appends = 0, escaped = 0, written = 0;
        bool inRun = false;
        for (;;)
        {
            if (pos >= size)
                return Value::refused;
            const unsigned char c = text[pos];
            if (c == quote)
            {
                ++pos;
                const size_t savedAppends = 2 * escaped + 1;
                const size_t pieces = appends > savedAppends ? appends : savedAppends;
                // At most two million pieces of at most a megabyte: no overflow.
                cost = pieces * bytes;
                const bool withinBounds = cost <= maximumStateValueCost && written <= maximumStateValueBytes;
                return withinBounds ? Value::read : Value::overBound;
            }
            if (c == '&')
            {
                std::uint32_t character = 0;
                if (! reference(character))
                    return Value::refused;
                bytes += utf8Bytes(character);
                escaped += writtenAsItIs(character) ? 0 : 1;
                written += bytesAsWritten(character);
                ++appends;
                inRun = false;
                continue;
            }
            // The text is well-formed UTF-8: a lead byte and its continuation
            // bytes make one character, which beyond ASCII the writer escapes.
            const size_t start = pos;
            const std::uint32_t character = nextCharacter();
            escaped += writtenAsItIs(character) ? 0 : 1;
            written += bytesAsWritten(character);
            bytes += pos - start;
            appends += inRun ? 0 : 1;
            inRun = true;
        }
    }

    // An element from its '<': the name, attributes, then "/>" or '>' and the
    // content up to the end tag.
    bool element(int depth)
    {
        ++pos;
        if (! name())
            return false;
        for (;;)
        {
            skipWhiteSpace();
            if (startsWith("/>"))
            {
                pos += 2;
                return true;
            }
            if (at('>'))
            {
                ++pos;
                return depth <= maximumStateNesting && content(depth);
            }
            const size_t nameStart = pos;
            if (pos >= size || ! isNameCharacter(text[pos]) || ! name())
                return false;
            const bool isDroppable = depth == 1 && droppable != nullptr && pos - nameStart == std::strlen(droppable)
                                  && std::memcmp(text + nameStart, droppable, pos - nameStart) == 0;
            skipWhiteSpace();
            if (! at('='))
                return false;
            ++pos;
            skipWhiteSpace();
            if (! at('"') && ! at('\''))
                return false;
            size_t cost = 0;
            const Value value = quotedValue(cost);
            if (value == Value::refused || (value == Value::overBound && ! isDroppable))
                return false;
            totalCost += cost;
            if (isDroppable)
            {
                droppableCost += cost;
                droppableSpans.push_back({ nameStart, pos });
                droppableOverBound = droppableOverBound || value == Value::overBound;
            }
        }
    }

    // What lies between an element's tags, up to and past its end tag. The parser
    // skips white space, comments and processing instructions before each item;
    // when a processing instruction is followed by anything but a tag it returns
    // to that instruction again and again, so that is refused.
    bool content(int depth)
    {
        bool afterInstruction = false;
        for (;;)
        {
            if (pos >= size)
                return false; // the element is never closed
            const unsigned char c = text[pos];
            if (isWhiteSpace(c))
            {
                ++pos;
                continue;
            }
            if (c == '<')
            {
                if (startsWith("<!--"))
                {
                    if (! skipPast("-->", 4))
                        return false;
                    continue;
                }
                if (startsWith("<?"))
                {
                    if (! skipPast("?>", 2))
                        return false;
                    afterInstruction = true;
                    continue;
                }
                afterInstruction = false;
                if (startsWith("</"))
                {
                    // The parser closes the element at the next '>', whatever the
                    // name.
                    pos += 2;
                    if (! skipName())
                        return false;
                    skipWhiteSpace();
                    if (! at('>'))
                        return false;
                    ++pos;
                    return true;
                }
                if (startsWith("<![CDATA["))
                {
                    if (! skipPast("]]>", 9))
                        return false;
                    continue;
                }
                if (startsWith("<!"))
                    return false;
                if (! element(depth + 1))
                    return false;
                continue;
            }
            if (afterInstruction)
                return false;
            if (c == '&')
            {
                std::uint32_t character = 0;
                if (! reference(character))
                    return false;
                continue;
            }
            ++pos;
        }
    }

    const unsigned char* text;
    size_t size;
    const char* droppable;
    size_t pos = 0;
    int names;
};

// Sixteen bytes at a time, in vector instructions where the compiler has them:
// the scan of a text larger than the bound moves through long runs of what it
// keeps at the speed of a memory search, as through long values. Each run is
// finished byte by byte, so a step of sixteen only ever passes bytes that the
// byte-wise test would pass.
typedef unsigned char Bytes16 __attribute__((vector_size(16)));

Bytes16 load16(const unsigned char* s) noexcept
{
    Bytes16 v;
    std::memcpy(&v, s, sizeof v);
    return v;
}

// Whether all or any lanes of a comparison's result are set.
template <typename Lanes>
bool allLanes(Lanes lanes) noexcept
{
    std::uint64_t half[2];
    std::memcpy(half, &lanes, sizeof half);
    return (half[0] & half[1]) == ~std::uint64_t { 0 };
}

template <typename Lanes>
bool anyLane(Lanes lanes) noexcept
{
    std::uint64_t half[2];
    std::memcpy(half, &lanes, sizeof half);
    return (half[0] | half[1]) != 0;
}

auto whiteSpaceLanes(Bytes16 v) noexcept { return (v == ' ') | (v == '\t') | (v == '\n') | (v == '\r'); }

auto nameLanes(Bytes16 v) noexcept
{
    const Bytes16 lower = v | 0x20;
    return ((lower >= 'a') & (lower <= 'z')) | ((v >= '0') & (v <= '9')) | (v == '_') | (v == '-') | (v == ':')
         | (v == '.');
}

// A text larger than maximumStateTextBytes is read only where the document
// element's droppable attributes are its excess: one of them is over a value
// bound, or longer as it stands than a value may be written (the room a text
// leaves one value beside the rest of a state), and the text without them is
// within every bound. This scan finds them without looking at more of the rest
// than that bound, so that a text whose excess lies elsewhere is refused as
// soon as that is known: it walks what comes before and between them (the
// prologue and the element's start tag) as Walk does, moves past each droppable
// value by a memory search for its closing quote, and finds where the text
// ends. The droppable values are then measured, whether one is over a bound,
// and checked to be well-formed (they are never read); Walk checks the text
// without them.
class OverlongScan
{
public:
    // text: length bytes, of which the first knownText hold no zero byte.
    OverlongScan(const unsigned char* s, size_t n, const char* droppableName, size_t knownText) noexcept
        : text(s), length(n), droppable(droppableName), known(knownText)
    {
        updateLimit();
    }

    // The droppable attributes, from the name to the closing quote; the text's
    // length; the droppable names, which count against maximumStateNames.
    std::vector<StateTextSpan> spans;
    size_t end = 0;
    int names = 0;

    // The text's structure up to the end of the element's start tag, and its
    // size without the droppable attributes.
    bool document()
    {
        for (;;)
        {
            skipWhiteSpace();
            if (startsWith("<!--"))
            {
                if (! skipPast("-->", 4))
                    return false;
            }
            else if (startsWith("<?"))
            {
                if (! skipPast("?>", 2))
                    return false;
            }
            else
                break;
        }
        if (! at('<'))
            return false;
        ++pos;
        if (! name())
            return false;
        for (;;)
        {
            skipWhiteSpace();
            if (startsWith("/>") || at('>'))
                return textEnds();
            const size_t nameStart = pos;
            if (! name())
                return false;
            const bool isDroppable = pos - nameStart == std::strlen(droppable)
                                  && std::memcmp(text + nameStart, droppable, pos - nameStart) == 0;
            skipWhiteSpace();
            if (! at('='))
                return false;
            ++pos;
            skipWhiteSpace();
            if (! at('"') && ! at('\''))
                return false;
            if (isDroppable)
            {
                const size_t valueStart = pos;
                ++names;
                if (! skipDroppableValue())
                    return false;
                spans.push_back({ nameStart, pos });
                droppables.push_back({ valueStart, pos });
                dropped += pos - nameStart;
                updateLimit();
            }
            else
            {
                // Walk checks the value in the text without the droppable ones.
                const void* close = std::memchr(text + pos + 1, text[pos], limit - pos - 1);
                if (close == nullptr)
                    return false;
                pos = positionOf(close) + 1;
            }
        }
    }

    // Whether one of the droppable values is over a bound. One that is longer as
    // it stands than any value may be is; the others are measured as in any
    // text, longest first, and no more of them in all than a text within the
    // bound holds, so that many long ones cost no more than such a text.
    bool oneValueIsOverABound() const
    {
        const auto bytes = [](const QuotedValue& value) { return value.end - value.quote - 2; };
        if (std::any_of(droppables.begin(), droppables.end(),
                        [&](const QuotedValue& value) { return bytes(value) > maximumStateValueBytes; }))
            return true;
        auto longestFirst = droppables;
        std::sort(longestFirst.begin(), longestFirst.end(),
                  [&](const QuotedValue& a, const QuotedValue& b) { return bytes(a) > bytes(b); });
        size_t measured = 0;
        for (const auto& value : longestFirst)
        {
            measured += bytes(value);
            if (measured > maximumStateTextBytes || ! isWellFormed(value))
                return false;
            if (Walk(text, value.end, nullptr).isOverBound(value.quote))
                return true;
        }
        return false;
    }

    // Whether every droppable value is well-formed (UTF-8, and references the
    // parser reads correctly): they are never read, but a text that holds
    // what no state holds is refused.
    bool everyValueIsWellFormed() const noexcept
    {
        return std::all_of(droppables.begin(), droppables.end(), [&](const QuotedValue& value) { return isWellFormed(value); });
    }

private:
    // The bytes up to `limit` are text and may be kept: beyond it the text has
    // ended, or what is kept would pass maximumStateTextBytes. Found by looking
    // for the text's end no further than that.
    void updateLimit() noexcept
    {
        const size_t bound = std::min(length, dropped + maximumStateTextBytes + 1);
        if (! ended && known < bound)
        {
            known += ::strnlen(reinterpret_cast<const char*>(text) + known, bound - known);
            ended = known < bound;
        }
        ended = ended || known == length;
        limit = std::min(known, bound);
    }

    // After the start tag, the text must end within what may be kept.
    bool textEnds() noexcept
    {
        if (! ended || known - dropped > maximumStateTextBytes)
            return false;
        end = known;
        return true;
    }

    // A droppable value from its opening quote: past its closing quote, which
    // must come before the text ends. Searched block by block, so that no more
    // than a block beyond the text's first zero byte is looked at.
    bool skipDroppableValue() noexcept
    {
        const unsigned char quote = text[pos];
        size_t close = pos + 1;
        for (;;)
        {
            if (close >= length)
                return false;
            const size_t block = std::min(length - close, size_t { 1 } << 16);
            const void* found = std::memchr(text + close, quote, block);
            const size_t before = found != nullptr ? positionOf(found) - close : block;
            if (::strnlen(reinterpret_cast<const char*>(text) + close, before) < before)
                return false;
            close += before;
            if (found != nullptr)
                break;
        }
        pos = close + 1;
        known = std::max(known, pos);
        return true;
    }

    // The droppable values, from the opening quote to past the closing one.
    struct QuotedValue
    {
        size_t quote, end;
    };

    // Never read, but well-formed as any value.
    bool isWellFormed(const QuotedValue& value) const noexcept
    {
        const size_t close = value.end - 1;
        for (size_t p = value.quote + 1; p < close;)
        {
            if (text[p] == '&')
            {
                std::uint32_t character = 0;
                const size_t reference = referenceLength(text + p, close - p, character);
                if (reference == 0)
                    return false;
                p += reference;
                continue;
            }
            const void* ampersand = std::memchr(text + p, '&', close - p);
            const size_t run = ampersand != nullptr ? positionOf(ampersand) : close;
            if (! isWellFormedUtf8(text + p, run - p))
                return false;
            p = run;
        }
        return true;
    }

    size_t positionOf(const void* found) const noexcept
    {
        return static_cast<size_t>(static_cast<const unsigned char*>(found) - text);
    }

    bool at(unsigned char c) const noexcept { return pos < limit && text[pos] == c; }

    bool startsWith(const char* s) const noexcept
    {
        const size_t n = std::strlen(s);
        return limit - pos >= n && std::memcmp(text + pos, s, n) == 0;
    }

    void skipWhiteSpace() noexcept
    {
        while (limit - pos >= 16 && allLanes(whiteSpaceLanes(load16(text + pos))))
            pos += 16;
        while (pos < limit && isWhiteSpace(text[pos]))
            ++pos;
    }

    bool skipName() noexcept
    {
        const size_t start = pos;
        while (limit - pos >= 16 && allLanes(nameLanes(load16(text + pos))))
            pos += 16;
        while (pos < limit && isNameCharacter(text[pos]))
            ++pos;
        return pos > start;
    }

    // Every name of the start tag counts against maximumStateNames, as in
    // Walk, which would refuse the text for them anyway: a start tag of many
    // short attributes is refused at the first name too many, not after a
    // walk through all of them.
    bool name() noexcept { return skipName() && ++startTagNames <= maximumStateNames; }

    // From `offset` bytes on, moves past the next `terminator` (of two or three
    // bytes) before the limit; false when there is none.
    bool skipPast(const char* terminator, size_t offset) noexcept
    {
        const size_t n = std::strlen(terminator);
        size_t j = pos + offset;
        for (; j + 15 + n <= limit; j += 16)
        {
            auto lanes = load16(text + j) == static_cast<unsigned char>(terminator[0]);
            for (size_t k = 1; k < n; ++k)
                lanes &= load16(text + j + k) == static_cast<unsigned char>(terminator[k]);
            if (anyLane(lanes))
                break;
        }
        for (; j + n <= limit; ++j)
        {
            if (std::memcmp(text + j, terminator, n) == 0)
            {
                pos = j + n;
                return true;
            }
        }
        return false;
    }

    const unsigned char* text;
    size_t length;
    const char* droppable;
    std::vector<QuotedValue> droppables;
    // Bytes [0, known) hold no zero byte; once `ended`, the text ends at known.
    size_t known;
    bool ended = false;
    size_t limit = 0;
    size_t pos = 0;
    // The bytes of the spans so far.
    size_t dropped = 0;
    int startTagNames = 0;
};

// A text of n bytes (no zero byte among them) within maximumStateTextBytes.
std::optional<StateTextReading> checkText(const unsigned char* bytes, size_t n, const char* droppable, int namesBefore)
{
    if (! isWellFormedUtf8(bytes, n))
        return std::nullopt;
    Walk walk(bytes, n, droppable, namesBefore);
    if (! walk.document())
        return std::nullopt;
    // What the parser reads: without the droppable values once one of them is
    // over a bound.
    const size_t cost = walk.droppableOverBound ? walk.totalCost - walk.droppableCost : walk.totalCost;
    if (cost > maximumStateTextCost)
        return std::nullopt;
    if (! walk.droppableOverBound)
        walk.droppableSpans.clear();
    return StateTextReading { n, std::move(walk.droppableSpans) };
}
} // namespace

std::optional<StateTextReading> checkStateText(const char* text, size_t length, const char* droppable)
{
    if (text == nullptr)
        return std::nullopt;
    // Only the text before the first zero byte counts: zeros after it (padding
    // inside the length a header declares) cost one look past the bound at most.
    const size_t n = ::strnlen(text, std::min(length, maximumStateTextBytes + 1));
    if (n == 0)
        return std::nullopt;
    const auto* bytes = reinterpret_cast<const unsigned char*>(text);
    if (n <= maximumStateTextBytes)
        return checkText(bytes, n, droppable, 0);
    if (droppable == nullptr)
        return std::nullopt;

    // The cheapest looks first, so that a text is refused as soon as it can be:
    // the size of the rest, whether a droppable value is over a bound (at once
    // where one is too long), the rest as any text, then the long values.
    OverlongScan scan(bytes, length, droppable, n);
    if (! scan.document() || ! scan.oneValueIsOverABound())
        return std::nullopt;
    StateTextReading reading { scan.end, scan.spans };
    const auto kept = keptStateText(text, reading);
    if (! checkText(reinterpret_cast<const unsigned char*>(kept.data()), kept.size(), nullptr, scan.names)
        || ! scan.everyValueIsWellFormed())
        return std::nullopt;
    return reading;
}

std::string keptStateText(const char* text, const StateTextReading& reading)
{
    std::string kept;
    size_t from = 0;
    for (const auto& span : reading.cut)
    {
        kept.append(text + from, span.start - from);
        from = span.end;
    }
    kept.append(text + from, reading.length - from);
    return kept;
}

bool isSafeStateText(const char* text, size_t length) noexcept
{
    // Without a droppable name no span is kept, so nothing is allocated.
    return checkStateText(text, length, nullptr).has_value();
}
} // namespace vyrkit
