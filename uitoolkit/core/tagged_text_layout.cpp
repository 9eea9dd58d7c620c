/*
 * LayoutTaggedText tokenises with ReadTaggedText and feeds the tokens once through a Layouter. The
 * Layouter keeps a style stack and a tag stack for open tags, places text runs and images left to
 * right at x_, and records the current line's items by index. Items are placed with top 0 and
 * bottom equal to their height. EndLine then moves them onto the line at y_, aligned to its
 * bottom, records link and selection rectangles, and advances y_. In single-line mode, line breaks
 * and n and p tags are ignored and text never wraps.
 */
#include "tagged_text_layout.h"

#include "attribute_values.h"

#include <algorithm>
#include <cwctype>
#include <sstream>

namespace ZelUI {

namespace {

// CJK text has no spaces, so each of its characters may start a new line.
bool IsWideChar(wchar_t c) { return c >= 0x2E80; }

// Splits text into pieces a line may end after: words with their trailing spaces, single wide characters.
std::vector<std::wstring> SplitWords(const std::wstring& text)
{
    // Example: "ab  cd" splits into "ab  " and "cd". A wide character forms a piece of its own and
    // also ends the piece before it.
    std::vector<std::wstring> words;
    std::wstring current;
    for (size_t i = 0; i < text.size(); ++i) {
        const wchar_t c = text[i];
        if (IsWideChar(c)) {
            if (!current.empty()) words.push_back(current);
            current.assign(1, c);
            words.push_back(current);
            current.clear();
            continue;
        }
        current.push_back(c);
        // A piece ends after the last space of a run of spaces, so the spaces stay with the word
        // before them.
        if (c == L' ' && (i + 1 == text.size() || text[i + 1] != L' ')) {
            words.push_back(current);
            current.clear();
        }
    }
    if (!current.empty()) words.push_back(current);
    return words;
}

class Layouter
{
public:
    // The style stack starts with one base style holding the given font. Close never pops it, so
    // Style() always has an element.
    Layouter(long width, bool multiLine, int fontIndex, ITaggedTextMetrics& metrics)
        : width_(width), multiLine_(multiLine), metrics_(metrics)
    {
        TaggedTextStyle base;
        base.fontIndex = fontIndex;
        styles_.push_back(base);
    }

    TaggedTextLayout Run(const std::vector<TaggedToken>& tokens)
    {
        for (const TaggedToken& token : tokens) {
            switch (token.kind) {
            case TaggedToken::Text:
                PlaceText(token.text);
                break;
            case TaggedToken::LineBreak:
                if (multiLine_) EndLine();
                break;
            case TaggedToken::Open:
                Open(token);
                break;
            case TaggedToken::Close:
                Close(token.tag);
                break;
            }
        }
        // The final EndLine closes the last line even when it is empty, so empty text still
        // measures one line of the current font's height.
        EndLine();
        layout_.height = y_;
        return layout_;
    }

private:
    const TaggedTextStyle& Style() const { return styles_.back(); }

    void Open(const TaggedToken& token)
    {
        TaggedTextStyle next = Style();
        switch (token.tag) {
        case L'a':
            // The link index is the link's position in layout_.links. Runs styled with it have
            // their rectangles added to that link in EndLine.
            next.link = static_cast<int>(layout_.links.size());
            layout_.links.push_back(TaggedTextLink{token.text, {}});
            break;
        case L'b':
            next.bold = true;
            break;
        case L'u':
            next.underline = true;
            break;
        case L'c':
            next.hasColour = true;
            // The colour is made fully opaque by setting the top byte, whatever alpha the text
            // gave.
            next.colour = ParseColor(token.text.c_str()) | 0xFF000000u;
            break;
        case L'f':
            ApplyFont(next, token.text);
            break;
        case L's':
            // Toggles rather than sets, so an s nested inside another s shows unselected.
            next.selected = !next.selected;
            break;
        case L'i':
            // i, n and x return without pushing anything, so their closing tags find nothing of
            // theirs on the stack.
            PlaceImage(token.text);
            return;
        case L'n':
            if (multiLine_) EndLine();
            return;
        case L'p':
            if (multiLine_) {
                // A paragraph ends the current line only if it holds something; the spacing then
                // goes straight onto y_. Example: "<p 10>" on a fresh line moves the next line
                // down 10 pixels.
                if (x_ > 0 || !runItems_.empty() || !imageItems_.empty()) EndLine();
                pendingSpacing_ = std::clamp<long>(ParseNumber(token.text.c_str(), 0), 0, 10000);
                y_ += pendingSpacing_;
            }
            break;
        case L'x':
            // Moves the pen and may go backwards; the amount is clamped to -10000..10000.
            x_ += std::clamp<long>(ParseNumber(token.text.c_str(), 0), -10000, 10000);
            return;
        case L'y':
            // y pushes its height and a 'y' marker on the tag stack but no style, so its close
            // pops lineHeights_ instead of a style.
            lineHeights_.push_back(std::clamp<long>(ParseNumber(token.text.c_str(), 0), 0, 10000));
            tagStack_.push_back(L'y');
            return;
        case L'r':
            break;
        default:
            break;
        }
        // Every other letter, including r and unknown ones, pushes one style copy and one stack
        // entry, so its close pops exactly one style.
        styles_.push_back(next);
        tagStack_.push_back(token.tag);
    }

    // A closing tag pops back to its opening tag; one without an opening tag is ignored.
    void Close(wchar_t tag)
    {
        // The search runs from the top, so the innermost matching tag closes. Tags opened after it
        // are closed too: in "<b><u>x</b>", u ends along with b.
        const auto it = std::find(tagStack_.rbegin(), tagStack_.rend(), tag);
        if (it == tagStack_.rend()) return;
        while (!tagStack_.empty()) {
            const wchar_t top = tagStack_.back();
            tagStack_.pop_back();
            if (top == L'y')
                lineHeights_.pop_back();
            else if (styles_.size() > 1)
                styles_.pop_back();
            if (top == tag) break;
        }
    }

    // f takes a font index, or a face name, a size and style words.
    static void ApplyFont(TaggedTextStyle& style, const std::wstring& args)
    {
        std::wistringstream in(args);
        std::wstring first;
        in >> first;
        if (!first.empty() &&
            std::all_of(first.begin(), first.end(), [](wchar_t c) { return c >= L'0' && c <= L'9'; })) {
            // A font index replaces any earlier face name.
            style.fontIndex = static_cast<int>(std::min<long>(ParseNumber(first.c_str()), 100000));
            style.face.clear();
            return;
        }
        // Example: "Arial 12 bold" gives face Arial, size 12 (clamped to 0..1000) and bold. Style
        // words are matched as lower-case substrings, so "Bold" and "semibold" both set bold.
        style.face = first;
        std::wstring word;
        if (in >> word) style.size = static_cast<int>(std::clamp<long>(ParseNumber(word.c_str()), 0, 1000));
        while (in >> word) {
            std::transform(word.begin(), word.end(), word.begin(), [](wchar_t c) { return std::towlower(c); });
            if (word.find(L"bold") != std::wstring::npos) style.bold = true;
            if (word.find(L"underline") != std::wstring::npos) style.underline = true;
            if (word.find(L"italic") != std::wstring::npos) style.italic = true;
        }
    }

    // i takes an image name with an optional frame count and frame, or a description naming file or res.
    void PlaceImage(const std::wstring& args)
    {
        TaggedTextImage image;
        if (args.find(L'=') != std::wstring::npos) {
            // With '=', the argument is an image description; the name and type of its last entry
            // are used, and the frame fields keep their defaults.
            const auto described = ReadImageDescription(args.c_str()).back();
            image.name = described.name;
            image.resourceType = described.resourceType;
        } else {
            std::wistringstream in(args);
            std::wstring count, frame;
            in >> image.name >> count >> frame;
            // Example: "pic 4 2" gives 4 frames and frame 2. Frames are clamped to 1..1000, and a
            // frame outside 0..frames-1 becomes 0.
            image.frames = static_cast<int>(std::clamp<long>(ParseNumber(count.c_str(), 1), 1, 1000));
            image.frame = static_cast<int>(ParseNumber(frame.c_str(), 0));
            if (image.frame < 0 || image.frame >= image.frames) image.frame = 0;
        }
        const TaggedTextSize size = metrics_.ImageSize(image);
        // An image the metrics give no size is left out entirely.
        if (size.cx <= 0 || size.cy <= 0) return;
        // Wraps before the image only when the line already holds something; an image too wide for
        // an empty line stays on it.
        if (multiLine_ && x_ > 0 && x_ + size.cx > width_) EndLine();
        image.rect = ImageRect{x_, 0, x_ + size.cx, size.cy};
        x_ += size.cx;
        layout_.images.push_back(image);
        imageItems_.push_back(layout_.images.size() - 1);
        NoteFixedLineHeight();
    }

    void PlaceText(const std::wstring& text)
    {
        // In single-line mode each Text token is one unwrapped run.
        for (const std::wstring& word : multiLine_ ? SplitWords(text) : std::vector<std::wstring>{text}) {
            TaggedTextSize size = metrics_.MeasureText(Style(), word);
            if (multiLine_ && x_ > 0 && x_ + size.cx > width_) {
                EndLine();
                // A piece that is only a single space is dropped when it would start the new line;
                // longer pieces keep their trailing spaces.
                if (word == L" ") continue;
            }
            // A piece wider than the line is split. A single character is placed even when it
            // overflows.
            if (multiLine_ && size.cx > width_ && word.size() > 1) {
                PlaceLongWord(word);
                continue;
            }
            AddRun(word, size);
        }
    }

    // A word wider than the whole line is cut into pieces that fit, at least one character each.
    void PlaceLongWord(const std::wstring& word)
    {
        size_t start = 0;
        while (start < word.size()) {
            size_t count = 1;
            // Each piece grows one character at a time while it still fits from x_; its first
            // character is always taken.
            TaggedTextSize size = metrics_.MeasureText(Style(), word.substr(start, 1));
            while (start + count < word.size()) {
                const TaggedTextSize longer = metrics_.MeasureText(Style(), word.substr(start, count + 1));
                if (x_ + longer.cx > width_) break;
                size = longer;
                ++count;
            }
            // If even the first character overflows a line that already holds something, the piece
            // starts a fresh line.
            if (x_ > 0 && x_ + size.cx > width_) EndLine();
            AddRun(word.substr(start, count), size);
            start += count;
            // Every piece but the last ends its line; the last stays open for the text that
            // follows.
            if (start < word.size()) EndLine();
        }
    }

    void AddRun(const std::wstring& text, const TaggedTextSize& size)
    {
        // The run keeps a copy of the style in effect now. Its rectangle has top 0 and bottom
        // equal to the height until EndLine settles it.
        layout_.runs.push_back(TaggedTextRun{ImageRect{x_, 0, x_ + size.cx, size.cy}, text, Style()});
        runItems_.push_back(layout_.runs.size() - 1);
        x_ += size.cx;
        NoteFixedLineHeight();
    }

    // Closes the current line: its height is the tallest item (at least the font's height, or the y tag's
    // height), and items sit on the line's bottom so mixed fonts share a base.
    void EndLine()
    {
        if (!lineHeights_.empty()) fixedLineHeight_ = std::max(fixedLineHeight_, lineHeights_.back());
        // A fixed height from y wins over every item. Otherwise the current style's font height is
        // the floor, and the tallest item raises it.
        long height = fixedLineHeight_ > 0 ? fixedLineHeight_ : metrics_.FontHeight(Style());
        if (fixedLineHeight_ == 0) {
            for (size_t i : runItems_) height = std::max(height, layout_.runs[i].rect.bottom);
            for (size_t i : imageItems_) height = std::max(height, layout_.images[i].rect.bottom);
        }
        // Example: line height 20 and a run 14 high gives top y_ + 6 and bottom y_ + 20.
        for (size_t i : runItems_) SettleOnLine(layout_.runs[i].rect, height);
        for (size_t i : imageItems_) SettleOnLine(layout_.images[i].rect, height);
        for (size_t i : runItems_) {
            const TaggedTextRun& run = layout_.runs[i];
            // Recorded only after settling, so links and selections carry their final coordinates.
            if (run.style.link >= 0) layout_.links[run.style.link].rects.push_back(run.rect);
            if (run.style.selected) layout_.selections.push_back(run.rect);
        }
        // The layout width is the widest pen position at any line end, including moves made by x
        // tags.
        layout_.width = std::max(layout_.width, x_);
        runItems_.clear();
        imageItems_.clear();
        x_ = 0;
        fixedLineHeight_ = 0;
        y_ += height;
        pendingSpacing_ = 0;
    }

    // A y tag fixes the height of every line that holds text placed under it.
    void NoteFixedLineHeight()
    {
        // The line takes the largest y height in effect for any item placed on it.
        if (!lineHeights_.empty()) fixedLineHeight_ = std::max(fixedLineHeight_, lineHeights_.back());
    }

    void SettleOnLine(ImageRect& rect, long lineHeight) const
    {
        const long h = rect.bottom;
        // Before settling, rect.bottom holds the item's height.
        rect.top = y_ + lineHeight - h;
        rect.bottom = y_ + lineHeight;
    }

    long width_;
    bool multiLine_;
    ITaggedTextMetrics& metrics_;
    TaggedTextLayout layout_;
    std::vector<TaggedTextStyle> styles_;
    std::vector<wchar_t> tagStack_;
    std::vector<long> lineHeights_;
    std::vector<size_t> runItems_, imageItems_;
    // x_ is the pen's offset on the current line and y_ is the top of the current line;
    // fixedLineHeight_ is 0 when no y tag applies.
    long x_ = 0, y_ = 0, pendingSpacing_ = 0, fixedLineHeight_ = 0;
};

} // namespace

TaggedTextLayout LayoutTaggedText(const std::wstring& text, long width, bool multiLine, int fontIndex,
                                  ITaggedTextMetrics& metrics)
{
    // The Layouter is a temporary, so metrics only has to live for the duration of this call.
    return Layouter(width, multiLine, fontIndex, metrics).Run(ReadTaggedText(text));
}

int FindTaggedTextLink(const TaggedTextLayout& layout, long x, long y)
{
    // Links are tested in order and the first hit wins; rectangles include left and top but not
    // right and bottom.
    for (size_t i = 0; i < layout.links.size(); ++i)
        for (const ImageRect& r : layout.links[i].rects)
            if (x >= r.left && x < r.right && y >= r.top && y < r.bottom) return static_cast<int>(i);
    return -1;
}

} // namespace ZelUI
