#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {

enum class LogLevel { Info, Warning, Error };

const char* ToString(LogLevel level);

// `text` with its control characters (C0 and DEL) written as escapes: \n, \r, \t, else \xHH. Every
// log message passes through it, so no message holds a line break or a terminal sequence. Other
// bytes, UTF-8 included, stay as they are.
std::string EscapeControls(std::string_view text);

// Receives every log line. The default sink writes to standard error.
class LogSink {
public:
    virtual ~LogSink() = default;
    virtual void Write(LogLevel level, std::string_view text) = 0;
};

// Keeps every line it receives, for tests that check what was logged.
class CapturingLogSink : public LogSink {
public:
    struct Line {
        LogLevel Level;
        std::string Text;
    };

    void Write(LogLevel level, std::string_view text) override;
    const std::vector<Line>& Lines() const { return lines; }
    bool Contains(LogLevel level, std::string_view text) const;
    size_t Count(std::string_view text) const;
    void Clear() { lines.clear(); }

private:
    std::vector<Line> lines;
};

}  // namespace Platform

// The game's log at three levels. Texts are fixed English messages.
class Log {
public:
    static void Info(std::string_view text);
    static void Warning(std::string_view text);
    static void Error(std::string_view text);
    static void Write(Platform::LogLevel level, std::string_view text);

    // Replaces the sink; returns the previous one so a scope can restore it. Null restores stderr.
    // Lines from several threads reach the sink one at a time.
    static std::shared_ptr<Platform::LogSink> SetSink(std::shared_ptr<Platform::LogSink> sink);
    static std::shared_ptr<Platform::LogSink> Sink();
};

// While it lives, the lines this thread logs are kept in `lines` instead of being written, so work
// done off the main thread can have them written there later (Log::Write). The innermost hold of a
// thread wins.
class ScopedLogHold {
public:
    explicit ScopedLogHold(std::vector<Platform::CapturingLogSink::Line>& lines);
    ~ScopedLogHold();
    ScopedLogHold(const ScopedLogHold&) = delete;
    ScopedLogHold& operator=(const ScopedLogHold&) = delete;

private:
    std::vector<Platform::CapturingLogSink::Line>* previous;
};

// While it lives, the Info lines this thread logs are dropped; warnings and errors still get
// through (a look-ahead's run repeating the game's own lines). Other threads are not touched.
class ScopedInfoMute {
public:
    ScopedInfoMute();
    ~ScopedInfoMute();
    ScopedInfoMute(const ScopedInfoMute&) = delete;
    ScopedInfoMute& operator=(const ScopedInfoMute&) = delete;

private:
    bool previous;
};

// Keeps a capturing sink installed for the lifetime of the object (tests).
class ScopedLogCapture {
public:
    ScopedLogCapture();
    ~ScopedLogCapture();
    ScopedLogCapture(const ScopedLogCapture&) = delete;
    ScopedLogCapture& operator=(const ScopedLogCapture&) = delete;

    Platform::CapturingLogSink& Sink() { return *capture; }

private:
    std::shared_ptr<Platform::CapturingLogSink> capture;
    std::shared_ptr<Platform::LogSink> previous;
};
