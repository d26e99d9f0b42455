#pragma once

#include <string>
#include <vector>

namespace pascalscript {

struct SourcePosition {
    int row = 1; // from 1
    int col = 1; // from 1, in bytes
};

// Maps offsets of the preprocessed text back to rows and columns of the files it came from.
// Excluded sections and directives are kept as blanks, so within one file the offsets of
// the two texts agree; included files are spliced in as segments of their own.
class SourceMap {
public:
    // Starts a segment: text from outputOffset on comes from `file` at fileOffset.
    void addSegment(int outputOffset, int file, int fileOffset);
    int addFile(const std::string& text);
    SourcePosition position(int outputOffset) const;

private:
    struct Segment {
        int outputOffset;
        int file;
        int fileOffset;
    };
    struct File {
        std::vector<int> lineStarts;
    };
    std::vector<Segment> segments_;
    std::vector<File> files_;
};

} // namespace pascalscript
