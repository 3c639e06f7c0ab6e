// The guard in front of JUCE's XML parser: what it lets through JUCE reads to an
// element; what it refuses would crash, hang or cost the parser too much time, or
// is no state these plug-ins could have written.
#include "StateChunk.h"
#include "StateTextGuard.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace
{
using vyrkit::isSafeStateText;

std::string repeat(const std::string& s, size_t n)
{
    std::string out;
    for (size_t i = 0; i < n; ++i)
        out += s;
    return out;
}

std::string nested(int depth)
{
    return repeat("<a>", (size_t) depth) + repeat("</a>", (size_t) depth);
}

std::string withAttributes(int count)
{
    std::string s = "<s";
    for (int i = 0; i < count; ++i)
        s += " n" + std::to_string(i) + "=\"\"";
    return s + "/>";
}

struct GuardCase
{
    const char* label;
    std::string text;
};

// Texts that JUCE reads safely, among them every form a saved state takes.
const std::vector<GuardCase> accepted = {
    { "a saved state", "<VYRTARVOsettings hold=\"0\" LRMS=\"0\" trim=\"0.5\" active=\"0\" signature=\"Master Track\" latency=\"0\" size=\"0\"/>" },
    { "a saved track name with references",
      "<VYRKELSOMsettings signature=\"Bass &quot;DI&quot; &amp; &lt;amp&gt; &#233;t&#233; &#128512;\"/>" },
    { "references in any letter case and by hexadecimal number", "<a b=\"&AMP;&Quot;&apos;&LT;&gT;&#x1f3b5;&#X10FFFF;&#1114111;\"/>" },
    { "a declaration, comments and instructions before the element",
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<!-- by hand --><?pi x?>\t<a/>" },
    { "children, text, CDATA, comments and an instruction before a tag",
      "<a t=\"1\"><b c=\"/>\"/>text &lt; &#233;<![CDATA[<x>&]]><!-- <x> --><?pi?> <!-- c --> <c></c>\r\n</a>" },
    { "single quotes, blanks around '=', no blank between attributes", "<a b = '\"1\"'c=\"<'>\"\td='' />" },
    { "UTF-8 of every length in values, text and comments",
      "<a s=\"\xc3\xa9\xe2\x82\xac\xf0\x9f\x8e\xb5\xf4\x8f\xbf\xbf\">\xed\x9f\xbf\xee\x80\x80<!--\xf0\x90\x80\x80--></a>" },
    { "an end tag with blanks and any name", "<a><b></c ></a>" },
    { "whatever follows the element", "<a/> never read <<<\"" },
    { "elements nested as deep as allowed", nested(vyrkit::maximumStateNesting) },
    { "as many names as allowed", withAttributes(vyrkit::maximumStateNames - 1) },
    { "the same attribute twice", "<a b=\"1\" c=\"2\" b=\"3\"/>" },
    { "a plain value of half a million characters", "<a v=\"" + repeat("Lead Vocal Take ", 32768) + "\"/>" },
    // JUCE's parser takes time in the square of their number for these.
    { "20000 four-byte characters by reference", "<a v=\"" + repeat("&#127928;", 20000) + "\"/>" },
    { "20000 markup characters by reference", "<a v=\"" + repeat("&amp;&lt;&gt;&quot;", 5000) + "\"/>" },
    { "a long value with many characters the writer escapes",
      "<a v=\"" + repeat("x", 100000) + repeat("\xc3\xa9", 1000) + "\"/>" },
    { "a plain value as long as the writer may write one",
      "<a v=\"" + repeat("x", vyrkit::maximumStateValueBytes) + "\"/>" },
    { "a text as large as allowed", "<a>" + repeat(" ", vyrkit::maximumStateTextBytes - 7) + "</a>" },
};

// Texts that JUCE mishandles (crash, endless loop, recursion as deep as the text
// is long) or that are no element JUCE would read.
const std::vector<GuardCase> refused = {
    { "nothing", "" },
    { "white space only", " \r\n\t" },
    { "not markup", "this is not a state" },
    { "a byte-order mark", "\xef\xbb\xbf<a/>" },
    // UTF-8 that JUCE's text pointers step over by the wrong length.
    { "a lead byte at the end of a value", "<a b=\"\xf2" },
    { "a lead byte before the closing quote", "<a b=\"\xe2\x82\"/>" },
    { "a lone continuation byte", "<a b=\"\x80\"/>" },
    { "an overlong zero", "<a b=\"\xc0\x80\"/>" },
    { "an overlong three-byte form", "<a b=\"\xe0\x80\xaf\"/>" },
    { "a surrogate", "<a b=\"\xed\xa0\x80\"/>" },
    { "a five-byte form", "<a b=\"\xf8\x88\x80\x80\x80\"/>" },
    { "beyond U+10FFFF", "<a b=\"\xf4\x90\x80\x80\"/>" },
    { "invalid UTF-8 after the element", "<a/>\xff" },
    // Syntax errors after which JUCE carries on.
    { "a stray quote before tags", "<VYRTARVOsettings hold=\"1\"><a\"" + repeat("<b>", 100) },
    { "an unclosed quote", "<a b=\"1/>" },
    { "a value without quotes", "<a b=1/>" },
    { "an attribute without a value", "<a b/>" },
    { "a blank after '<'", "< a/>" },
    { "a blank inside '/>'", "<a/ >" },
    { "an end tag without a name", "<a></>" },
    { "an element never closed", "<a><b/>" },
    { "a tag never ended", "<a b=\"1\"" },
    { "a name beyond ASCII", "<a\xc3\xa9/>" },
    { "a form feed in a tag", "<a\f/>" },
    { "a comment inside a tag", "<a <!-- x --> b=\"1\"/>" },
    // Processing instructions.
    { "an instruction followed by text", "<a><?x?>b</a>" },
    { "an instruction, a comment, then text", "<a>t<?x?> <!-- c -->u</a>" },
    { "an instruction followed by a reference", "<a><?x?>&amp;</a>" },
    { "an instruction followed by a space beyond ASCII", "<a><?x?>\xe3\x80\x80<b/></a>" },
    { "an unterminated instruction", "<a><?x </a>" },
    { "an unterminated comment", "<a><!-- </a>" },
    { "an unterminated CDATA section", "<a><![CDATA[ </a>" },
    // Markup declarations and entities.
    { "a document type", "<!DOCTYPE x [<!ENTITY e \"<b><b>\">]><a>&e;</a>" },
    { "a declaration inside an element", "<a><!ELEMENT b ANY></a>" },
    { "an unknown entity", "<a b=\"&nbsp;\"/>" },
    { "an ampersand alone", "<a>fish & chips</a>" },
    { "character 0", "<a b=\"&#0;\"/>" },
    { "a surrogate by number", "<a b=\"&#xD800;\"/>" },
    { "beyond U+10FFFF by number", "<a b=\"&#x110000;\"/>" },
    { "a number without digits", "<a b=\"&#;&#x;\"/>" },
    { "a number that is not decimal", "<a b=\"&#12a;\"/>" },
    { "13 decimal digits", "<a b=\"&#0000000000065;\"/>" },
    { "9 hexadecimal digits", "<a b=\"&#x000000041;\"/>" },
    { "an unterminated number", "<a b=\"&#65\"/>" },
    // Limits.
    { "elements nested too deep", nested(vyrkit::maximumStateNesting + 1) },
    { "too many names", withAttributes(vyrkit::maximumStateNames) },
    { "a text too large", "<a>" + repeat(" ", vyrkit::maximumStateTextBytes) + "</a>" },
    { "a value whose references cost too much", "<a v=\"" + repeat("&#233;", 40000) + "\"/>" },
    { "two values that together cost too much",
      "<a v=\"" + repeat("&#233;", 30000) + "\" w=\"" + repeat("&#233;", 30000) + "\"/>" },
    // Cheap to read as they stand, but saved again, each character beyond ASCII
    // or of markup becomes a reference, and that state would be refused.
    { "a value of raw characters the writer escapes", "<a v=\"" + repeat("\xc3\xa9", 40000) + "\"/>" },
    { "a plain value one byte longer than the writer may write",
      "<a v=\"" + repeat("x", vyrkit::maximumStateValueBytes + 1) + "\"/>" },
    { "a value the writer would write too long",
      "<a v=\"" + repeat("x", vyrkit::maximumStateValueBytes - 2000) + repeat("<", 1000) + "\"/>" },
};

TEST(StateTextGuard, AcceptsWhatJuceReadsToAnElement)
{
    for (const auto& c : accepted)
    {
        SCOPED_TRACE(c.label);
        EXPECT_TRUE(isSafeStateText(c.text.data(), c.text.size()));
        EXPECT_NE(juce::parseXML(juce::String::fromUTF8(c.text.data(), (int) c.text.size())), nullptr);
    }
}

TEST(StateTextGuard, RefusesWhatJuceMishandlesOrCannotRead)
{
    for (const auto& c : refused)
    {
        SCOPED_TRACE(c.label);
        EXPECT_FALSE(isSafeStateText(c.text.data(), c.text.size()));
    }
}

TEST(StateTextGuard, LooksOnlyAtTheBytesBeforeTheFirstZeroAndWithinTheLength)
{
    const std::string text = std::string("<a/>") + '\0' + "\xff junk";
    EXPECT_TRUE(isSafeStateText(text.data(), text.size()));
    EXPECT_FALSE(isSafeStateText(text.data(), 3)); // "<a/" only
}

juce::MemoryBlock chunkOf(const std::string& text, juce::uint32 declaredLength)
{
    juce::MemoryBlock block;
    block.append("VC2!", 4);
    block.append(&declaredLength, 4);
    block.append(text.data(), text.size());
    return block;
}

juce::MemoryBlock chunkOf(const std::string& text)
{
    return chunkOf(text, (juce::uint32) text.size());
}

std::unique_ptr<juce::XmlElement> parse(const juce::MemoryBlock& block, const char* droppable = nullptr)
{
    return vyrkit::parseStateChunk(block.getData(), (int) block.getSize(), droppable);
}

TEST(StateChunk, ParsesWhatItWrites)
{
    juce::XmlElement element("VYRTARVOsettings");
    element.setAttribute("signature", juce::String::fromUTF8("\"<&> \xc3\xa9 \xf0\x9f\x8e\xb5\t\r\n\x01"));
    element.setAttribute("trim", "0.5");
    const auto read = parse(vyrkit::makeStateChunk(element));
    ASSERT_NE(read, nullptr);
    EXPECT_TRUE(read->isEquivalentTo(&element, false));
}

TEST(StateChunk, TheBoundsApplyToTheTextBeforeItsFirstZeroByte)
{
    // Zeros after a short text within the declared length are no part of it,
    // however many.
    const std::string padded = "<a b=\"1\"/>" + std::string(2u << 20, '\0');
    const auto read = parse(chunkOf(padded, (juce::uint32) padded.size()));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->getStringAttribute("b"), "1");

    // A text as large as the bound is read, one byte more is not, whatever
    // follows it.
    const std::string element = "<a>" + std::string(vyrkit::maximumStateTextBytes - 7, ' ') + "</a>";
    ASSERT_EQ(element.size(), vyrkit::maximumStateTextBytes);
    for (const auto& tail : { std::string(), std::string(1, '\0'), std::string(100, '\0') })
    {
        EXPECT_NE(parse(chunkOf(element + tail, (juce::uint32) (element.size() + tail.size()))), nullptr);
        EXPECT_EQ(parse(chunkOf(" " + element + tail, (juce::uint32) (element.size() + 1 + tail.size()))), nullptr);
    }

    // The text ends where the declared length or the data does.
    EXPECT_NE(parse(chunkOf(padded, 10)), nullptr);
    EXPECT_EQ(parse(chunkOf(padded, 9)), nullptr);
}

// Only the document element's droppable attributes may be over the value
// bounds: the element is then read without every one of that name.
TEST(StateChunk, LeavesOutADroppableAttributeOverTheBounds)
{
    const std::string costly = repeat("&#233;", 40000);
    const std::string tooLong = repeat("x", vyrkit::maximumStateValueBytes + 1);
    for (const auto& value : { costly, tooLong })
    {
        const auto over = chunkOf("<a t=\"1\" s=\"" + value + "\" u=\"2\" s=\"short\"/>");
        for (const auto* droppable : { (const char*) nullptr, "t", "S" })
            EXPECT_EQ(parse(over, droppable), nullptr);
        const auto read = parse(over, "s");
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(read->getNumAttributes(), 2);
        EXPECT_EQ(read->getStringAttribute("t"), "1");
        EXPECT_EQ(read->getStringAttribute("u"), "2");

        // Inside a child element it is refused.
        EXPECT_EQ(parse(chunkOf("<a><b s=\"" + value + "\"/></a>"), "s"), nullptr);
    }
    // Where other values too make the text cost too much, it is refused.
    const std::string costlyButWithin = repeat("&#233;", 30000);
    EXPECT_EQ(parse(chunkOf("<a w=\"" + costlyButWithin + "\" s=\"" + costlyButWithin + "\"/>"), "s"), nullptr);
    // Within the bounds it is read as it is.
    const auto read = parse(chunkOf("<a s=\"" + repeat("&#233;", 1000) + "\"/>"), "s");
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->getStringAttribute("s").length(), 1000);
}

// A text larger than the reader takes because of the document element's
// droppable attributes (one of them over a value bound, or longer as it stands
// than a value may be) is read without every one of them, where the rest is
// within the bounds; a text whose excess lies anywhere else is refused.
struct OversizedCase
{
    const char* label;
    std::string text, readAs; // readAs: the text as it is read, or empty if refused
};

std::vector<OversizedCase> oversizedCases()
{
    constexpr size_t bound = vyrkit::maximumStateTextBytes;
    const std::string ampersands = repeat("&amp;", 300000);
    const std::string costly = repeat("&#233;", 40000);
    // Within the value bounds (plain characters and a few references written
    // with leading zeros), yet larger than a whole text may be.
    const std::string cheapButLong = repeat("x", 1040000) + repeat("&#000000000065;", 4000);
    const auto filling = [&](const std::string& before, const std::string& after) {
        return repeat("x", bound + 1 - before.size() - after.size());
    };
    const auto names = [](int count) {
        std::string more;
        for (int i = 0; i < count; ++i)
            more += " n" + std::to_string(i) + "=\"\"";
        return more;
    };
    const std::string justOverBefore = "<a t=\"1\" s=\"", justOverAfter = "\" u=\"2\"/>";
    return {
        // Read without the droppable attributes.
        { "300000 ampersands by reference", "<a t=\"1\" s=\"" + ampersands + "\" u=\"2\"/>", "<a t=\"1\"  u=\"2\"/>" },
        { "one byte over the bound", justOverBefore + filling(justOverBefore, justOverAfter) + justOverAfter,
          "<a t=\"1\"  u=\"2\"/>" },
        { "a name cheap to read but longer than a value may be", "<a t=\"1\" s='" + cheapButLong + "'/>", "<a t=\"1\" />" },
        { "a plain name one byte longer than a value may be, the text too large with it",
          "<a t=\"" + repeat("y", 5000) + "\" s=\"" + repeat("x", vyrkit::maximumStateValueBytes + 1) + "\"/>",
          "<a t=\"" + repeat("y", 5000) + "\" />" },
        { "a short name over its cost bound, the rest large but within the bound",
          "<a t=\"" + repeat("y", 900000) + "\" s=\"" + costly + "\"/>", "<a t=\"" + repeat("y", 900000) + "\" />" },
        { "the name twice, the short one first", "<a s=\"short\" t=\"1\" s=\"" + ampersands + "\"/>", "<a  t=\"1\" />" },
        { "the name twice, the long one first", "<a s=\"" + ampersands + "\" t=\"1\"s=\"short\"/>", "<a  t=\"1\"/>" },
        { "every script beyond ASCII, raw and by reference",
          "<a s=\"" + repeat("\xc3\xa9\xe4\xb8\xbb\xf0\x9f\x8e\xb8&#127928;&LT;", 50000) + "\" t=\"1\"/>", "<a  t=\"1\"/>" },
        { "the rest as large as the bound", "<a s=\"" + ampersands + "\">" + repeat(" ", bound - 8) + "</a>",
          "<a >" + repeat(" ", bound - 8) + "</a>" },
        { "a prologue, children and zeros after the text",
          "<?xml version=\"1.0\"?><!-- c --><a s=\"" + ampersands + "\"><b s=\"1\"/>text</a> after" + std::string(100, '\0') + "\xff",
          "<?xml version=\"1.0\"?><!-- c --><a ><b s=\"1\"/>text</a> after" },
        { "a long name within its bounds beside a short one over them",
          "<a s=\"" + repeat("x", 600000) + "\" t=\"1\" s=\"" + costly + "\" u=\"" + repeat("y", 300000) + "\"/>",
          "<a  t=\"1\"  u=\"" + repeat("y", 300000) + "\"/>" },
        { "as many names as allowed", "<a s=\"" + ampersands + "\"" + names(vyrkit::maximumStateNames - 2) + "/>",
          "<a " + names(vyrkit::maximumStateNames - 2) + "/>" },
        // Refused.
        { "a plain name as long as a value may be, the text too large with it",
          "<a t=\"" + repeat("y", 5000) + "\" s=\"" + repeat("x", vyrkit::maximumStateValueBytes) + "\"/>", "" },
        { "a name within every bound, the text too large with it",
          "<a t=\"" + repeat("y", 60000) + "\" s=\"" + repeat("x", 1000000) + "\"/>", "" },
        { "two names within every bound, the text too large with them",
          "<a s=\"" + repeat("x", 600000) + "\" t=\"1\" s=\"" + repeat("x", 600000) + "\"/>", "" },
        { "the excess in the element's text", "<a s=\"short\">" + repeat(" ", bound) + "</a>", "" },
        { "the excess in a comment before the element", "<!--" + repeat(" ", bound) + "--><a s=\"" + ampersands + "\"/>", "" },
        { "the rest over the bound too", "<a s=\"" + ampersands + "\">" + repeat(" ", bound) + "</a>", "" },
        { "the rest one byte over the bound", "<a s=\"" + ampersands + "\">" + repeat(" ", bound - 7) + "</a>", "" },
        { "another value over its bound", "<a t=\"" + costly + "\" s=\"" + ampersands + "\"/>", "" },
        { "the name inside a child", "<a><b s=\"" + ampersands + "\"/></a>", "" },
        { "an unknown entity in the name", "<a s=\"" + ampersands + "&nbsp;\"/>", "" },
        { "invalid UTF-8 at the end of the name", "<a s=\"" + ampersands + "\xc3\"/>", "" },
        { "a name never closed", "<a s=\"" + ampersands, "" },
        { "a zero byte inside the name", "<a s=\"" + ampersands + std::string(1, '\0') + "\"/>", "" },
        { "a document type", "<!DOCTYPE a><a s=\"" + ampersands + "\"/>", "" },
        { "a stray quote after the name", "<a s=\"" + ampersands + "\"\"><b>", "" },
        // The element's name, the droppable one and these: one too many.
        { "too many names", "<a s=\"" + ampersands + "\"" + names(vyrkit::maximumStateNames - 1) + "/>", "" },
    };
}

TEST(StateChunk, LeavesOutADroppableAttributeThatAloneMakesTheTextTooLarge)
{
    for (const auto& c : oversizedCases())
    {
        SCOPED_TRACE(c.label);
        ASSERT_GT(c.text.size(), vyrkit::maximumStateTextBytes);
        const auto chunk = chunkOf(c.text);
        // Never without a droppable name, nor with another.
        EXPECT_FALSE(isSafeStateText(c.text.data(), c.text.size()));
        for (const auto* droppable : { (const char*) nullptr, "t", "S" })
            EXPECT_EQ(parse(chunk, droppable), nullptr);

        const auto read = parse(chunk, "s");
        if (c.readAs.empty())
        {
            EXPECT_EQ(read, nullptr);
            continue;
        }
        const auto reading = vyrkit::checkStateText(c.text.data(), c.text.size(), "s");
        ASSERT_TRUE(reading.has_value());
        EXPECT_EQ(vyrkit::keptStateText(c.text.data(), *reading), c.readAs);
        ASSERT_NE(read, nullptr);
        const auto expected = juce::parseXML(juce::String::fromUTF8(c.readAs.data(), (int) c.readAs.size()));
        ASSERT_NE(expected, nullptr);
        EXPECT_TRUE(read->isEquivalentTo(expected.get(), false)) << read->toString();
    }
}

// Around a droppable value over its bounds, the reader takes the same text,
// or refuses it, whether that value makes the text larger than the bound or
// not: the scan that finds such values in an oversized text reads the rest as
// the reader of any text does, in runs long and short (ending at every place
// of a block of sixteen bytes) and with faults at every such place.
TEST(StateChunk, AroundAnOversizedValueTheRestIsReadAsInAnyText)
{
    const auto blanks = [](size_t n, const char* pattern) {
        std::string out;
        for (size_t i = 0; out.size() < n; ++i)
            out += pattern[i % std::strlen(pattern)];
        return out;
    };
    std::vector<std::string> before = {
        "<a ", "<a\t\n\r ", "<?xml version=\"1.0\"?>\n<a ", "<a t=\"1\"", "<a t = '1' ", "<a ss=\"1\" ",
        "<a s=\"short\" ", "<a t=\"" + blanks(1000, " ") + "\" ", "<a x=\"1\" y ", "<!DOCTYPE a><a ", "<a/ ",
        "\xef\xbb\xbf<a ", "<a t='v>/' ", "<!-->--><a ", "<?>?><a ", "<!-- c --><?pi x?>\r\n<a ",
    };
    for (size_t n : { 15, 16, 17, 31, 32, 33, 47, 100 })
    {
        before.push_back(blanks(n, " \t\n\r") + "<a ");
        before.push_back("<a" + blanks(n, " ") + "\t");
        before.push_back("<" + blanks(n, "aZ09_-:.") + " ");
        before.push_back("<a " + blanks(n, "Name_-:.9") + "=\"1\" ");
        before.push_back("<!--" + blanks(n, "- ->") + "--><a ");
        before.push_back("<?pi" + blanks(n, "? >") + "?><a ");
        // A fault at the end of a run: a character that is no white space, or
        // none of a name.
        before.push_back(blanks(n, " ") + "\x01<a ");
        before.push_back(blanks(n, " ") + "\f<a ");
        before.push_back("<" + blanks(n, "ab") + "\xc3\xa9 ");
        before.push_back("<a " + blanks(n, "ab") + "!=\"1\" ");
        before.push_back("<!--" + blanks(n, "- ->") + "- ->");
        before.push_back("<?pi" + blanks(n, "? >") + "? >");
    }
    const std::vector<std::string> after = {
        "/>", " />", ">text<b/></a>", " t=\"2\"/>", " s='again'/>", "/> after <<< ", ">" + blanks(40, " ") + "<!-- c --></a>",
        " />\xff", "", "\"/>", " t=\"&nbsp;\"/>", "><?pi?>text</a>", "> <a><b></b></a> </a>", " t=\"2\"s=\"3\"/>",
    };
    const std::string oversized(vyrkit::maximumStateTextBytes + 1, 'x');
    const std::string costly = repeat("&#233;", 40000);
    int read = 0, refused = 0;
    for (const auto& b : before)
    {
        for (const auto& a : after)
        {
            SCOPED_TRACE(b + "|" + a);
            const std::string large = b + "s=\"" + oversized + "\"" + a, small = b + "s=\"" + costly + "\"" + a;
            const auto fromLarge = vyrkit::checkStateText(large.data(), large.size(), "s");
            const auto fromSmall = vyrkit::checkStateText(small.data(), small.size(), "s");
            ASSERT_EQ(fromLarge.has_value(), fromSmall.has_value());
            if (! fromLarge)
            {
                ++refused;
                continue;
            }
            ++read;
            EXPECT_EQ(vyrkit::keptStateText(large.data(), *fromLarge), vyrkit::keptStateText(small.data(), *fromSmall));
        }
    }
    // Both kinds are among them.
    EXPECT_GT(read, 100);
    EXPECT_GT(refused, 100);
}

// The writer keeps a name that the reader takes as it is, and else saves the
// longest beginning of it that the reader takes, without characters that no
// state text can carry.
TEST(StateChunk, TheWriterSavesTheLongestTrackNameTheReaderTakes)
{
    const auto chunkWith = [](const juce::String& name) {
        juce::XmlElement element("VYRTARVOsettings");
        element.setAttribute("trim", "0.5");
        vyrkit::setAttributeReadBack(element, "signature", name);
        element.setAttribute("size", "1");
        return vyrkit::makeStateChunk(element);
    };
    const auto withoutCutting = [](const juce::String& name) {
        juce::XmlElement element("VYRTARVOsettings");
        element.setAttribute("trim", "0.5");
        element.setAttribute("signature", name);
        element.setAttribute("size", "1");
        return vyrkit::makeStateChunk(element);
    };
    const juce::String ordinary = "Bass \"DI\" & <amp>";
    EXPECT_TRUE(chunkWith(ordinary) == withoutCutting(ordinary));

    const juce::juce_wchar odd[] = { 'a', 0xd800, 'b', 0xdfff, 0x110000, 0x1fffff, 'c', 0 };
    const auto cleaned = parse(chunkWith(juce::String(juce::CharPointer_UTF32(odd))));
    ASSERT_NE(cleaned, nullptr);
    EXPECT_EQ(cleaned->getStringAttribute("signature"), "abc");

    const char* const scripts[] = { "Lead Vocal Take ", "&<>\"", "\xc3\xa9", "\xe4\xb8\xbb", "\xf0\x9f\x8e\xb8" };
    for (const auto* script : scripts)
    {
        SCOPED_TRACE(script);
        const auto piece = juce::String::fromUTF8(script);
        const auto name = juce::String::repeatedString(piece, 1200000 / piece.length());
        const auto read = parse(chunkWith(name), "signature");
        ASSERT_NE(read, nullptr);
        const auto saved = read->getStringAttribute("signature");
        EXPECT_TRUE(name.startsWith(saved));
        EXPECT_GE(saved.length(), 20000);
        // One character more and the reader would leave the name out.
        const auto longer = parse(withoutCutting(name.substring(0, saved.length() + 1)), "signature");
        ASSERT_NE(longer, nullptr);
        EXPECT_FALSE(longer->hasAttribute("signature"));
        EXPECT_EQ(longer->getStringAttribute("trim"), "0.5");
    }
}
} // namespace
