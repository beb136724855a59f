/*
 * Serves canned HTTP exchanges to client code over real sockets. An acceptor thread takes
 * connections and starts a worker thread for each, which collects the request and calls the test's
 * handler with a Connection to answer through. Accepting, reading and holding open all poll for 10
 * ms at a time and then look at the shared stop flag, so destroying the server ends them without a
 * client's help.
 */
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

// A tiny HTTP server on 127.0.0.1 with an ephemeral port for the client tests. Each connection runs
// the test's handler on a thread of its own with the request head already read.
class LoopbackServer {
public:
    // Valid only while the handler runs: the socket is closed after it returns, and Stopping
    // refers to the server's own flag.
    struct Connection {
        int Socket;
        std::string RequestHead;
        const std::atomic<bool>& Stopping;

        void Send(const std::string& bytes) const {
            size_t sent = 0;
            while (sent < bytes.size()) {
                // send may take only part of the bytes, hence the loop. MSG_NOSIGNAL turns a
                // client that hung up into an error return instead of a SIGPIPE that would end the
                // test program.
                const ssize_t n = ::send(Socket, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
                if (n <= 0) {
                    return;
                }
                sent += static_cast<size_t>(n);
            }
        }
        // Waits until the server stops or the client hangs up.
        void HoldOpen() const {
            while (!Stopping.load()) {
                pollfd watch{Socket, POLLIN, 0};
                if (::poll(&watch, 1, 10) > 0) {
                    char byte = 0;
                    // Peeking tells a hang-up (0 or an error) from data without consuming it.
                    if (::recv(Socket, &byte, 1, MSG_PEEK) <= 0) {
                        return;
                    }
                }
            }
        }
    };
    using Handler = std::function<void(const Connection&)>;

    explicit LoopbackServer(Handler handler) : handler(std::move(handler)) {
        listener = ::socket(AF_INET, SOCK_STREAM, 0);
        if (listener < 0) {
            throw std::runtime_error("socket failed");
        }
        const int yes = 1;
        ::setsockopt(listener, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Port 0 lets the kernel pick a free port; getsockname reads the choice back below.
        address.sin_port = 0;
        if (::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
            ::listen(listener, 16) != 0) {
            ::close(listener);
            throw std::runtime_error("bind or listen failed");
        }
        socklen_t length = sizeof address;
        ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);
        port = ntohs(address.sin_port);
        // Started last, when the port is known and the members declared after the thread are
        // constructed too.
        acceptor = std::thread([this] { AcceptLoop(); });
    }

    ~LoopbackServer() {
        stopping = true;
        // The acceptor must end first: after that no worker can be added while the list is being
        // joined. A handler that never returns would block here.
        acceptor.join();
        std::lock_guard<std::mutex> lock(mutex);
        for (auto& worker : workers) {
            worker.join();
        }
        ::close(listener);
    }

    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    int Port() const { return port; }
    std::string Url(const std::string& path = "/") const {
        return "http://127.0.0.1:" + std::to_string(port) + path;
    }
    int Connections() const { return connections.load(); }

    // A port on 127.0.0.1 that nothing listens on (bound once, then released).
    static int ClosedPort() {
        const int probe = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address);
        socklen_t length = sizeof address;
        ::getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length);
        ::close(probe);
        return ntohs(address.sin_port);
    }

private:
    void AcceptLoop() {
        while (!stopping.load()) {
            pollfd watch{listener, POLLIN, 0};
            if (::poll(&watch, 1, 10) <= 0) {
                continue;
            }
            const int client = ::accept(listener, nullptr, nullptr);
            if (client < 0) {
                continue;
            }
            // Counted on accept, so before the handler has run or even a byte has been read.
            ++connections;
            std::lock_guard<std::mutex> lock(mutex);
            workers.emplace_back([this, client] { Serve(client); });
        }
    }

    void Serve(int client) {
        std::string head;
        char buffer[1024];
        // The whole text is searched each time because the blank line may be split between two
        // reads. Body bytes that arrive with the head stay in it, and a hang-up or a stop hands
        // the handler whatever came so far.
        while (head.find("\r\n\r\n") == std::string::npos && !stopping.load()) {
            pollfd watch{client, POLLIN, 0};
            if (::poll(&watch, 1, 10) <= 0) {
                continue;
            }
            const ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
            if (n <= 0) {
                break;
            }
            head.append(buffer, static_cast<size_t>(n));
        }
        // Runs on the worker's thread, possibly beside other handlers, so state they share needs
        // its own guard; an exception escaping here would terminate the program.
        handler(Connection{client, head, stopping});
        ::shutdown(client, SHUT_WR);
        ::close(client);
    }

    Handler handler;
    int listener = -1;
    int port = 0;
    std::atomic<bool> stopping{false};
    std::atomic<int> connections{0};
    std::thread acceptor;
    std::mutex mutex;
    std::vector<std::thread> workers;
};
