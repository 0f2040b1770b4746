#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace engine {

// A reachability probe of a host: a TCP connection to the host and port of a URL ("http://10.0.0.5:8080/x";
// a bare host counts as http, port 80), opened without blocking and closed as soon as it stands. The probe
// moves on each time it is asked about, so a caller that looks once a frame sees it end over a few frames.
// It gives up after the `http.connectTimeout` setting (10 seconds when not set).
class Ping
{
public:
    explicit Ping(std::string_view address);
    ~Ping();
    Ping(const Ping&) = delete;
    Ping& operator=(const Ping&) = delete;

    // The probe has ended, reached or not.
    bool IsDone();
    // Milliseconds the connection took; -1 until it is done and when the host could not be reached.
    int Milliseconds();
    // libcurl's message when the host could not be reached ("" otherwise).
    const std::string& Error() const { return m_Error; }

private:
    void Advance();

    struct Handles;
    std::unique_ptr<Handles> m_Handles;
    bool m_Done = false;
    int m_Time = -1;
    std::string m_Error;
};

} // namespace engine
