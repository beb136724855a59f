/*
 * Sends log messages from any thread to one shared sink, standard error by default. The Log
 * functions all lead to one internal Write, which drops muted Info lines, escapes control
 * characters, and then either stores the line in the thread's hold list or passes it to the sink
 * under a lock. Hold and mute are per thread, whereas a sink set by SetSink or ScopedLogCapture
 * serves the whole process. The scoped classes restore what they found, so they nest when
 * destroyed in reverse order.
 */
#include "platform/services/Log.h"

#include <algorithm>
#include <cstdio>
#include <mutex>

namespace Platform {

const char* ToString(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "Info";
        case LogLevel::Warning:
            return "Warning";
        case LogLevel::Error:
            return "Error";
    }
    return "Unknown";
}

void CapturingLogSink::Write(LogLevel level, std::string_view text) {
    lines.push_back(Line{level, std::string(text)});
}

bool CapturingLogSink::Contains(LogLevel level, std::string_view text) const {
    for (const auto& line : lines) {
        // Matches the whole line exactly; part of a line does not count.
        if (line.Level == level && line.Text == text) {
            return true;
        }
    }
    return false;
}

size_t CapturingLogSink::Count(std::string_view text) const {
    size_t count = 0;
    for (const auto& line : lines) {
        if (line.Text == text) {
            ++count;
        }
    }
    return count;
}

std::string EscapeControls(std::string_view text) {
    static constexpr char Hex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size() + 8);
    for (const char c : text) {
        // The cast matters where char is signed: UTF-8 bytes would be negative and fail the test
        // below.
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte != 0x7F) {
            out += c;  // bytes of UTF-8 sequences included
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c == '\t') {
            out += "\\t";
        } else {
            out += "\\x";
            // The high four bits come first, then the low four: byte 0x1B gives digits 1 and B.
            out += Hex[byte >> 4];
            out += Hex[byte & 0xF];
        }
    }
    return out;
}

namespace {

class StderrSink : public LogSink {
public:
    void Write(LogLevel level, std::string_view text) override {
        const char* prefix =
            level == LogLevel::Info ? "" : (level == LogLevel::Warning ? "warning: " : "error: ");
        // The text need not end in a NUL, so its length is passed along as the precision.
        std::fprintf(stderr, "%s%.*s\n", prefix, static_cast<int>(text.size()), text.data());
    }
};

std::shared_ptr<LogSink>& CurrentSink() {
    // Created on first use, so code that logs during static initialization already finds a sink.
    static std::shared_ptr<LogSink> sink = std::make_shared<StderrSink>();
    return sink;
}

// Guards the sink and its writes; recursive, so a sink may log or replace itself while it writes.
std::recursive_mutex& SinkMutex() {
    static std::recursive_mutex mutex;
    return mutex;
}

thread_local std::vector<CapturingLogSink::Line>* heldLines = nullptr;
thread_local bool infoMuted = false;

bool IsControl(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte < 0x20 || byte == 0x7F;
}

void Write(LogLevel level, std::string_view text) {
    // Muting comes before the hold, so a muted Info line is not stored either.
    if (infoMuted && level == LogLevel::Info) {
        return;
    }
    // Messages carry outside text (a downloaded name, a file path): its control characters are
    // escaped, so it can neither end the line nor forge another nor drive the terminal.
    std::string escaped;
    if (std::any_of(text.begin(), text.end(), IsControl)) {
        escaped = EscapeControls(text);
        // The view now points into escaped, which is why that string is declared outside this
        // block.
        text = escaped;
    }
    if (heldLines != nullptr) {
        // Held lines are already escaped. Logging them again later changes nothing, as they have
        // no control characters left. No lock is needed, because the pointer belongs to this
        // thread.
        heldLines->push_back(CapturingLogSink::Line{level, std::string(text)});
        return;
    }
    const std::lock_guard lock(SinkMutex());
    // Hold a reference so a sink replaced from inside Write stays alive for this call.
    std::shared_ptr<LogSink> sink = CurrentSink();
    sink->Write(level, text);
}

}  // namespace
}  // namespace Platform

void Log::Info(std::string_view text) {
    Platform::Write(Platform::LogLevel::Info, text);
}
void Log::Warning(std::string_view text) {
    Platform::Write(Platform::LogLevel::Warning, text);
}
void Log::Error(std::string_view text) {
    Platform::Write(Platform::LogLevel::Error, text);
}

void Log::Write(Platform::LogLevel level, std::string_view text) {
    Platform::Write(level, text);
}

std::shared_ptr<Platform::LogSink> Log::SetSink(std::shared_ptr<Platform::LogSink> sink) {
    const std::lock_guard lock(Platform::SinkMutex());
    auto previous = Platform::CurrentSink();
    // A null sink brings back standard error, so Write can use the current sink without a null
    // check.
    Platform::CurrentSink() = sink ? std::move(sink) : std::make_shared<Platform::StderrSink>();
    return previous;
}

std::shared_ptr<Platform::LogSink> Log::Sink() {
    const std::lock_guard lock(Platform::SinkMutex());
    return Platform::CurrentSink();
}

ScopedLogHold::ScopedLogHold(std::vector<Platform::CapturingLogSink::Line>& lines)
    : previous(Platform::heldLines) {
    // Only the address is kept, so the vector must outlive this object.
    Platform::heldLines = &lines;
}

ScopedLogHold::~ScopedLogHold() {
    Platform::heldLines = previous;
}

ScopedInfoMute::ScopedInfoMute() : previous(Platform::infoMuted) {
    Platform::infoMuted = true;
}

ScopedInfoMute::~ScopedInfoMute() {
    Platform::infoMuted = previous;
}

ScopedLogCapture::ScopedLogCapture()
    : capture(std::make_shared<Platform::CapturingLogSink>()), previous(Log::SetSink(capture)) {}

ScopedLogCapture::~ScopedLogCapture() {
    Log::SetSink(previous);
}
