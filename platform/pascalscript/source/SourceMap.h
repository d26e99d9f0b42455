#pragma once

#include <string>
#include <vector>

namespace pascalscript {

struct SourcePosition {
    int row = 1; // from 1
    int col = 1; // from 1, in bytes
};

// Rows and columns of one text as the reference engine counts them: LF, CR LF and a lone
// CR end a row, except the first line end right after a comment (or at the very start of
// the text), which stays on its row as one column.
class TextRows {
public:
    // `commentEnds`: ascending offsets just past each comment, directives included.
    TextRows(const std::string& text, const std::vector<int>& commentEnds);
    SourcePosition position(int offset) const;

private:
    std::vector<int> lineStarts_;
    std::vector<int> silentCRs_; // the CR of a CR LF kept on its row, which takes no column
};

// Maps offsets of the preprocessed text back to rows and columns of the files it came from.
// Excluded sections and directives are kept as blanks, so within one file the offsets of
// the two texts agree; included files are spliced in as segments of their own.
class SourceMap {
public:
    // Starts a segment: text from outputOffset on comes from `file` at fileOffset.
    void addSegment(int outputOffset, int file, int fileOffset);
    int addFile(TextRows rows);
    void setRows(int file, TextRows rows);
    SourcePosition position(int outputOffset) const;

private:
    struct Segment {
        int outputOffset;
        int file;
        int fileOffset;
    };
    std::vector<Segment> segments_;
    std::vector<TextRows> files_;
};

} // namespace pascalscript
