#include "pascalscript/source/SourceMap.h"

#include <algorithm>

namespace pascalscript {

int SourceMap::addFile(const std::string& text)
{
    File file;
    file.lineStarts.push_back(0);
    for (size_t i = 0; i < text.size(); ++i)
        if (text[i] == '\n')
            file.lineStarts.push_back(static_cast<int>(i + 1));
    files_.push_back(std::move(file));
    return static_cast<int>(files_.size() - 1);
}

void SourceMap::addSegment(int outputOffset, int file, int fileOffset)
{
    if (!segments_.empty() && segments_.back().outputOffset == outputOffset)
        segments_.pop_back();
    segments_.push_back({outputOffset, file, fileOffset});
}

SourcePosition SourceMap::position(int outputOffset) const
{
    if (segments_.empty())
        return {};
    auto after = std::upper_bound(segments_.begin(), segments_.end(), outputOffset,
                                  [](int offset, const Segment& s) { return offset < s.outputOffset; });
    const Segment& segment = after == segments_.begin() ? segments_.front() : *(after - 1);
    const int offset = segment.fileOffset + std::max(0, outputOffset - segment.outputOffset);
    const std::vector<int>& starts = files_[segment.file].lineStarts;
    auto line = std::upper_bound(starts.begin(), starts.end(), offset) - 1;
    return {static_cast<int>(line - starts.begin()) + 1, offset - *line + 1};
}

} // namespace pascalscript
