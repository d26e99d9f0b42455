#pragma once

#include "pascalscript/classes/ScriptObject.h"
#include "pascalscript/runtime/MemoryBudget.h"

#include <QFile>
#include <cstdint>
#include <string>

namespace pascalscript {

// TStream and its descendants over bytes in memory or in a file.
class StreamObject : public ScriptObject {
public:
    virtual int64_t read(char* buffer, int64_t count) = 0;
    virtual int64_t write(const char* buffer, int64_t count) = 0;
    // Origin: 0 from the beginning, 1 from the current position, 2 from the end.
    virtual int64_t seek(int64_t offset, int origin) = 0;
    virtual int64_t size() = 0;
    virtual void setSize(int64_t size) = 0;
    int64_t position() { return seek(0, 1); }
    void setPosition(int64_t position) { seek(position, 0); }
    // The whole of the source (count 0) or count bytes of it from its position.
    int64_t copyFrom(StreamObject& source, int64_t count);
};

class MemoryStreamObject : public StreamObject {
public:
    int64_t read(char* buffer, int64_t count) override;
    int64_t write(const char* buffer, int64_t count) override;
    int64_t seek(int64_t offset, int origin) override;
    int64_t size() override { return static_cast<int64_t>(data_.size()); }
    void setSize(int64_t size) override;
    const std::string& data() const { return data_; }
    void clear()
    {
        data_.clear();
        position_ = 0;
    }

private:
    std::string data_;
    ChargedBytes charged_;
    int64_t position_ = 0;
};

class FileStreamObject : public StreamObject {
public:
    // Mode as the runtime library's: fmCreate or fmOpenRead/Write/ReadWrite in the low bits.
    // Raises when the file cannot be opened.
    FileStreamObject(const QString& fileName, int mode);
    // A stream on a handle the process already has open (THandleStream), left open at the
    // end; a handle that is not open gives a stream that reads and writes nothing.
    explicit FileStreamObject(int handle);
    int64_t read(char* buffer, int64_t count) override;
    int64_t write(const char* buffer, int64_t count) override;
    int64_t seek(int64_t offset, int origin) override;
    // -1 on a handle that is not open.
    int64_t size() override { return file_.isOpen() ? file_.size() : -1; }
    void setSize(int64_t size) override
    {
        if (file_.isOpen())
            file_.resize(size);
    }
    int handle() const { return handle_; }

private:
    QFile file_;
    int handle_ = -1;
};

} // namespace pascalscript
