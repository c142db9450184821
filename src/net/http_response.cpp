/*
 * Parses an HTTP/1.1 response piece by piece from whatever byte batches arrive, as a state
 * machine: status line, headers, then a body framed by Content-Length, by chunked transfer coding
 * or by the connection's end. feed dispatches by state to read_head, the length branch or
 * read_chunked. All of them pass body bytes to take_body, which appends them or inflates them
 * through zlib when Content-Encoding names gzip or deflate. Any limit breach or syntax error
 * records a refusal and returns false, and after that feed accepts nothing more. end_of_stream
 * completes a body that runs until close.
 */
#include "http_response.h"

#include <zlib.h>

#include <algorithm>
#include <charconv>
#include <cstring>

namespace ternivo::net {

namespace {

// Bounds chunk-size lines and the line closing each chunk's data; a longer one is refused as
// malformed, not as headers_too_long.
constexpr std::size_t chunk_line_limit = 1024;

// ASCII-only, so header names compare without any locale effect.
std::string lower(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

// A CR is stripped only at the end, which also cleans a value whose line kept its CR.
std::string_view trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r'))
        text.remove_suffix(1);
    return text;
}

/// Takes bytes up to and including the next LF into `line` (without the CR LF); false when the
/// line is not whole yet. `limit` bounds the line.
enum class line_result { whole, partial, too_long };
// A line can span several feed calls: its pieces build up in line, which the caller keeps between
// calls. The limit counts the bytes before the LF against what is already held: with limit 1024
// and 1000 bytes held, a batch whose LF is 30 bytes in is too long, and bytes is then left
// untouched. A bare LF also ends a line.
line_result take_line(std::string_view& bytes, std::string& line, std::size_t limit) {
    const std::size_t end = bytes.find('\n');
    const std::size_t take = end == std::string_view::npos ? bytes.size() : end;
    if (line.size() + take > limit) return line_result::too_long;
    line.append(bytes.substr(0, take));
    if (end == std::string_view::npos) {
        bytes = {};
        return line_result::partial;
    }
    bytes.remove_prefix(end + 1);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return line_result::whole;
}

} // namespace

/// A zlib stream that inflates gzip or zlib data into a string, never past the body limit.
struct http_response_reader::inflater {
    z_stream stream{};
    bool open = false;
    bool ended = false;

    // If init fails, open stays false and every inflate_into fails, which take_body reports as
    // malformed.
    inflater() { open = inflateInit2(&stream, 15 + 32) == Z_OK; } // 32: gzip or zlib, by its header
    ~inflater() {
        if (open) inflateEnd(&stream);
    }
    inflater(const inflater&) = delete;
    inflater& operator=(const inflater&) = delete;

    /// Inflates `in` onto `out`; false when the stream is broken. Stops early (true) once `out`
    /// holds more than `limit` bytes, which the caller refuses.
    bool inflate_into(std::string_view in, std::string& out, std::int64_t limit) {
        if (!open) return false;
        stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.data()));
        stream.avail_in = static_cast<uInt>(in.size());
        // Works in 64 KB pieces until the input is used up or the stream ends; bytes after the
        // stream's end are ignored. Z_BUF_ERROR is accepted when some output came out, but a piece
        // with no output while input remains means no progress, so the stream counts as broken.
        while (stream.avail_in > 0 && !ended) {
            char piece[64 * 1024];
            stream.next_out = reinterpret_cast<Bytef*>(piece);
            stream.avail_out = sizeof piece;
            const int rc = inflate(&stream, Z_NO_FLUSH);
            if (rc != Z_OK && rc != Z_STREAM_END && rc != Z_BUF_ERROR) return false;
            out.append(piece, sizeof piece - stream.avail_out);
            // Returns true past the limit so that take_body's own size check reports too_large
            // rather than malformed.
            if (static_cast<std::int64_t>(out.size()) > limit) return true;
            if (rc == Z_STREAM_END) ended = true;
            if (rc == Z_BUF_ERROR && stream.avail_out == sizeof piece) return false;
        }
        return true;
    }
};

http_response_reader::http_response_reader(limits bounds) : m_limits(bounds) {}
http_response_reader::~http_response_reader() = default;

// Records the reason and returns false, so every caller can end with return refuse(...).
bool http_response_reader::refuse(refusal why) {
    m_refusal = why;
    return false;
}

// After a refusal nothing is read. The loop ends at done, so bytes after a complete answer are
// left unread: with Content-Length 10 and a batch of 25, only 10 are taken. When a length-framed
// body is used up, a compressed stream that has not reached its end is malformed.
bool http_response_reader::feed(std::string_view bytes) {
    if (m_refusal != refusal::none) return false;
    while (!bytes.empty() && m_state != state::done) {
        switch (m_state) {
        case state::status_line:
        case state::headers:
            if (!read_head(bytes)) return false;
            break;
        case state::body_length: {
            const auto take = static_cast<std::size_t>(
                std::min<std::int64_t>(m_left, static_cast<std::int64_t>(bytes.size())));
            if (!take_body(bytes.substr(0, take))) return false;
            bytes.remove_prefix(take);
            m_left -= static_cast<std::int64_t>(take);
            if (m_left == 0) {
                if (m_inflater && !m_inflater->ended) return refuse(refusal::malformed);
                m_state = state::done;
            }
            break;
        }
        case state::body_to_end:
            if (!take_body(bytes)) return false;
            bytes = {};
            break;
        case state::body_chunk_size:
        case state::body_chunk_data:
        case state::body_chunk_end:
        case state::body_trailers:
            if (!read_chunked(bytes)) return false;
            break;
        case state::done:
            break;
        }
    }
    return true;
}

// Only a body framed by the close is completed here. In any other state this reports whether
// parsing already reached done, so a close inside a length or chunked body gives false.
bool http_response_reader::end_of_stream() {
    if (m_refusal != refusal::none) return false;
    if (m_state == state::body_to_end) {
        if (m_inflater && !m_inflater->ended) return refuse(refusal::malformed);
        m_state = state::done;
    }
    return m_state == state::done;
}

// One header_bytes budget covers the status line, all header lines (interim answers' too, since
// the count is never reset) and, in read_chunked, the trailers. The loop leaves as soon as
// begin_body changes the state, handing the rest back to feed.
bool http_response_reader::read_head(std::string_view& bytes) {
    while (!bytes.empty() && (m_state == state::status_line || m_state == state::headers)) {
        const std::size_t before = bytes.size();
        const line_result r = take_line(bytes, m_line, m_limits.header_bytes);
        m_header_bytes += before - bytes.size();
        if (r == line_result::too_long || m_header_bytes > m_limits.header_bytes)
            return refuse(refusal::headers_too_long);
        if (r == line_result::partial) return true;
        const std::string line = std::move(m_line);
        m_line.clear();
        if (m_state == state::status_line) {
            // "HTTP/1.1 200 OK"
            if (!line.starts_with("HTTP/1.") || line.size() < 12 || line[8] != ' ')
                return refuse(refusal::malformed);
            int status = 0;
            const auto [end, ec] = std::from_chars(line.data() + 9, line.data() + 12, status);
            if (ec != std::errc() || end != line.data() + 12) return refuse(refusal::malformed);
            m_status = status;
            m_state = state::headers;
            continue;
        }
        if (line.empty()) {
            // An interim answer (100 Continue) is followed by the real one.
            if (m_status >= 100 && m_status < 200) {
                // The interim answer's headers are dropped; the next status line overwrites
                // m_status.
                m_headers.clear();
                m_state = state::status_line;
                continue;
            }
            if (!begin_body()) return false;
            continue;
        }
        if (!take_header_line(line)) return false;
    }
    return true;
}

// line is never empty here because read_head handles the blank line first. Names are lowered and
// both sides trimmed: "Content-Type : text/html" stores content-type and text/html. The
// header_lines limit counts stored headers, not folded lines.
bool http_response_reader::take_header_line(std::string_view line) {
    if (line.front() == ' ' || line.front() == '\t') { // a folded line continues the last one
        if (m_headers.empty()) return refuse(refusal::malformed);
        m_headers.back().second += ' ';
        m_headers.back().second += trimmed(line);
        return true;
    }
    const std::size_t colon = line.find(':');
    if (colon == std::string_view::npos || colon == 0) return refuse(refusal::malformed);
    if (m_headers.size() >= m_limits.header_lines) return refuse(refusal::headers_too_long);
    m_headers.emplace_back(lower(trimmed(line.substr(0, colon))),
                           std::string(trimmed(line.substr(colon + 1))));
    return true;
}

// With repeated headers the first one wins.
std::optional<std::string> http_response_reader::header(std::string_view name) const {
    const std::string key = lower(name);
    for (const auto& [n, v] : m_headers)
        if (n == key) return v;
    return std::nullopt;
}

// Every value, in arrival order, as needed for repeated Set-Cookie headers.
std::vector<std::string> http_response_reader::headers(std::string_view name) const {
    const std::string key = lower(name);
    std::vector<std::string> values;
    for (const auto& [n, v] : m_headers)
        if (n == key) values.push_back(v);
    return values;
}

// The encoding is checked first, so an unknown one is refused even on 204 or 304. Only a single
// token is recognized: a list such as "gzip, br" is refused as unknown. Chunked wins over
// Content-Length. A Content-Length must be a whole non-negative decimal and is compared to the
// limit before any body arrives; a compressed body's inflated size is checked again in take_body.
// With neither header, the body runs until close.
bool http_response_reader::begin_body() {
    if (const auto encoding = header("content-encoding")) {
        const std::string e = lower(*encoding);
        if (e == "gzip" || e == "x-gzip" || e == "deflate")
            m_inflater = std::make_unique<inflater>();
        else if (!e.empty() && e != "identity")
            return refuse(refusal::unknown_encoding);
    }
    if (m_status == 204 || m_status == 304) {
        m_state = state::done;
        return true;
    }
    if (const auto transfer = header("transfer-encoding");
        transfer && lower(*transfer).find("chunked") != std::string::npos) {
        m_state = state::body_chunk_size;
        return true;
    }
    if (const auto length = header("content-length")) {
        std::int64_t n = -1;
        const auto [end, ec] = std::from_chars(length->data(), length->data() + length->size(), n);
        if (ec != std::errc() || end != length->data() + length->size() || n < 0)
            return refuse(refusal::malformed);
        m_announced = n;
        if (n > m_limits.body_bytes) return refuse(refusal::too_large);
        m_left = n;
        m_state = n == 0 ? state::done : state::body_length;
        return true;
    }
    m_state = state::body_to_end;
    return true;
}

// Plain bytes are checked before appending, so m_body never grows past body_bytes. Inflated output
// can overshoot by at most one 64 KB piece before the final check refuses it.
bool http_response_reader::take_body(std::string_view bytes) {
    if (bytes.empty()) return true;
    if (m_inflater) {
        if (!m_inflater->inflate_into(bytes, m_body, m_limits.body_bytes)) return refuse(refusal::malformed);
    } else {
        if (static_cast<std::int64_t>(m_body.size() + bytes.size()) > m_limits.body_bytes)
            return refuse(refusal::too_large);
        m_body.append(bytes);
    }
    if (static_cast<std::int64_t>(m_body.size()) > m_limits.body_bytes) return refuse(refusal::too_large);
    return true;
}

// Chunk sizes are hex and any extension after ';' is dropped: "1a;name=x" gives 26. A chunk larger
// than the whole body limit is refused at once. Chunk data can span feed calls through m_left, and
// each chunk must be followed by an empty line. A zero size moves to the trailers, which are read
// and discarded up to the blank line; only then, and only if a compressed stream has ended, is the
// answer done.
bool http_response_reader::read_chunked(std::string_view& bytes) {
    while (!bytes.empty() && m_state != state::done) {
        switch (m_state) {
        case state::body_chunk_size: {
            const line_result r = take_line(bytes, m_line, chunk_line_limit);
            if (r == line_result::too_long) return refuse(refusal::malformed);
            if (r == line_result::partial) return true;
            std::string_view size = trimmed(std::string_view(m_line).substr(0, m_line.find(';')));
            std::int64_t n = -1;
            const auto [end, ec] = std::from_chars(size.data(), size.data() + size.size(), n, 16);
            m_line.clear();
            if (ec != std::errc() || end != size.data() + size.size() || n < 0)
                return refuse(refusal::malformed);
            if (n > m_limits.body_bytes) return refuse(refusal::too_large);
            m_left = n;
            m_state = n == 0 ? state::body_trailers : state::body_chunk_data;
            break;
        }
        case state::body_chunk_data: {
            const auto take = static_cast<std::size_t>(
                std::min<std::int64_t>(m_left, static_cast<std::int64_t>(bytes.size())));
            if (!take_body(bytes.substr(0, take))) return false;
            bytes.remove_prefix(take);
            m_left -= static_cast<std::int64_t>(take);
            if (m_left == 0) m_state = state::body_chunk_end;
            break;
        }
        case state::body_chunk_end: {
            const line_result r = take_line(bytes, m_line, chunk_line_limit);
            if (r == line_result::too_long) return refuse(refusal::malformed);
            if (r == line_result::partial) return true;
            if (!m_line.empty()) return refuse(refusal::malformed);
            m_state = state::body_chunk_size;
            break;
        }
        case state::body_trailers: {
            const std::size_t before = bytes.size();
            const line_result r = take_line(bytes, m_line, m_limits.header_bytes);
            m_header_bytes += before - bytes.size();
            if (r == line_result::too_long || m_header_bytes > m_limits.header_bytes)
                return refuse(refusal::headers_too_long);
            if (r == line_result::partial) return true;
            if (m_line.empty()) {
                if (m_inflater && !m_inflater->ended) return refuse(refusal::malformed);
                m_state = state::done;
            }
            m_line.clear();
            break;
        }
        default:
            return true;
        }
    }
    return true;
}

} // namespace ternivo::net
