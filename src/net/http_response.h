#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace ternivo::net {

/// Reads an HTTP/1.1 response as its bytes arrive: the status line, the header lines, and the body
/// (of an announced length, in chunks, or up to the end of the connection), inflated when the
/// server compressed it. Every part is bounded, so that no answer can make it hold more than its
/// limits: the header section, the number of header lines, and the body after inflation.
class http_response_reader {
  public:
    /// Why a response was refused.
    enum class refusal {
        none,
        headers_too_long, ///< the header section passed its limit
        too_large,        ///< the body (inflated) passed its limit, or its announced length did
        malformed,        ///< not an HTTP/1.x response, or a broken chunk or compressed stream
        unknown_encoding, ///< compressed in a way other than gzip or deflate
    };

    struct limits {
        std::size_t header_bytes = 64 * 1024;
        std::size_t header_lines = 200;
        std::int64_t body_bytes = 16 * 1024 * 1024;
    };

    explicit http_response_reader(limits bounds);
    ~http_response_reader();
    http_response_reader(const http_response_reader&) = delete;
    http_response_reader& operator=(const http_response_reader&) = delete;

    /// Takes the next bytes of the connection. Returns false once the response is refused (see
    /// `refused`); bytes after a complete response are ignored.
    bool feed(std::string_view bytes);
    /// The connection ended: completes a body that runs to the end of the connection. Returns
    /// whether the response is whole.
    bool end_of_stream();

    bool complete() const { return m_state == state::done; }
    refusal refused() const { return m_refusal; }
    /// Once the header section is read.
    bool has_headers() const { return m_state != state::status_line && m_state != state::headers; }
    int status() const { return m_status; }
    /// The value of the first header line of that name (case-insensitive).
    std::optional<std::string> header(std::string_view name) const;
    /// Every value of the header lines of that name, in order (Set-Cookie comes several times).
    std::vector<std::string> headers(std::string_view name) const;
    /// The announced length of the body, -1 when none was announced.
    std::int64_t announced_length() const { return m_announced; }
    /// The body bytes received so far (inflated).
    std::int64_t body_size() const { return static_cast<std::int64_t>(m_body.size()); }
    std::string take_body() { return std::move(m_body); }

  private:
    enum class state {
        status_line,
        headers,
        body_length,
        body_chunk_size,
        body_chunk_data,
        body_chunk_end,
        body_trailers,
        body_to_end,
        done
    };
    bool refuse(refusal why);
    bool read_head(std::string_view& bytes);
    bool take_header_line(std::string_view line);
    bool begin_body();
    bool take_body(std::string_view bytes);
    bool read_chunked(std::string_view& bytes);

    limits m_limits;
    state m_state = state::status_line;
    refusal m_refusal = refusal::none;
    std::string m_line;
    std::size_t m_header_bytes = 0;
    int m_status = 0;
    std::vector<std::pair<std::string, std::string>> m_headers;
    std::int64_t m_announced = -1;
    std::int64_t m_left = 0; ///< bytes left of the announced body or of the current chunk
    std::string m_body;
    struct inflater;
    std::unique_ptr<inflater> m_inflater;
};

} // namespace ternivo::net
