/*
 * Runs one proxied client connection as a chain of asio callbacks, each holding a shared pointer
 * to the session, so it lives until its last pending operation completes. Client bytes first
 * gather in handshake_ and are parsed as SOCKS5 or HTTP. The result, an address header plus any
 * early client data, is sealed into toServer_ before the server connection is even opened. Once
 * connected, two loops run side by side: client read, encrypt, server write; and server read,
 * decrypt, client write. One timer covers setup and then idleness, and after Close every late
 * callback returns without acting.
 */
#include "tunnel_session.h"

#include "http_proxy_request.h"
#include "socks5_request.h"
#include "target_address.h"

#include <asio/connect.hpp>
#include <asio/ip/address.hpp>
#include <asio/steady_timer.hpp>
#include <asio/write.hpp>

#include <array>

namespace {

using asio::ip::tcp;
using Clock = std::chrono::steady_clock;

constexpr size_t kReadSize = 16 * 1024;
// Caps what a SOCKS5 client may send before its request is complete.
constexpr size_t kSocksHandshakeMax = 1024;
const char kHttpEstablished[] = "HTTP/1.1 200 Connection established\r\n\r\n";

std::string HttpError(const std::string& status)
{
    return "HTTP/1.1 " + status + "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
}

class TunnelSession : public std::enable_shared_from_this<TunnelSession>
{
public:
    // The server socket, resolver and timer share the client socket's executor.
    TunnelSession(RelayContext& context, tcp::socket client, ProxyFront front)
        : context_(context), client_(std::move(client)), server_(client_.get_executor()),
          resolver_(client_.get_executor()), timer_(client_.get_executor()), front_(front)
    {
        // The count falls in the destructor, which runs once no callback holds the session any
        // more.
        ++context_.openConnections;
    }
    ~TunnelSession() { --context_.openConnections; }

    void Start()
    {
        // A client that never finishes its handshake within the setup limit is closed by OnTimer.
        ArmTimer(context_.setupLimit);
        ReadHandshake();
    }

private:
    // ---- handshake ----

    void ReadHandshake()
    {
        client_.async_read_some(asio::buffer(chunk_), [self = shared_from_this()](asio::error_code error, size_t size) {
            if (error || self->closed_) return self->Close();
            // Bytes accumulate across reads, since a message may arrive in pieces.
            self->handshake_.append(self->chunk_.data(), size);
            self->front_ == ProxyFront::Socks5 ? self->OnSocksBytes() : self->OnHttpBytes();
        });
    }

    void OnSocksBytes()
    {
        if (!greeted_) {
            const Socks5Greeting greeting = ReadSocks5Greeting(handshake_);
            if (greeting.status == ParseStatus::Bad) return Close();
            if (greeting.status == ParseStatus::NeedMore) return ReadHandshake();
            // Method 0xFF tells the client that none of its methods is acceptable, then the
            // connection closes.
            if (!greeting.offersNoAuth) return ReplyAndClose("\x05\xFF");
            greeted_ = true;
            // Bytes after the greeting may already hold the request; they stay in handshake_ for
            // the call after the reply is written.
            handshake_.erase(0, greeting.size);
            return WriteToClient(std::string("\x05\x00", 2), [this] { OnSocksBytes(); });
        }
        const Socks5Request request = ReadSocks5Request(handshake_);
        if (request.status == ParseStatus::Bad || handshake_.size() > kSocksHandshakeMax) return Close();
        if (request.status == ParseStatus::NeedMore) return ReadHandshake();
        // Only CONNECT is served; BIND and UDP ASSOCIATE get reply code 7.
        if (request.command != 1) return ReplyAndClose(Socks5Reply(kSocks5CommandNotSupported));
        // Client bytes that follow the request travel with the address header in the first sealed
        // write; the success reply waits until the server is connected.
        ConnectServer(request.addressHeader, handshake_.substr(request.size), Socks5Reply(kSocks5Succeeded));
    }

    void OnHttpBytes()
    {
        const HttpProxyRequest request = ReadHttpProxyRequest(handshake_);
        if (request.status == ParseStatus::NeedMore) return ReadHandshake();
        if (request.status == ParseStatus::Bad) {
            // The parser reports an oversized head by this error text, which maps to status 431.
            const bool tooLarge = request.error == "Request Header Fields Too Large";
            return ReplyAndClose(HttpError(tooLarge ? "431 Request Header Fields Too Large" : "400 Bad Request"));
        }
        const std::string header = SsAddressHeader(request.host, request.port);
        // An empty header means the host cannot be written, such as an empty host or a name over
        // 255 bytes.
        if (header.empty()) return ReplyAndClose(HttpError("400 Bad Request"));
        httpHost_ = request.host;
        httpPort_ = request.port;
        std::string rest = handshake_.substr(request.headSize);
        if (request.isConnect) {
            bodyLeft_ = -1; // a tunnel: no more requests to read
            return ConnectServer(header, rest, kHttpEstablished);
        }
        bodyLeft_ = request.bodySize;
        std::string first = request.originHead;
        // Cleared first because FilterHttpRequests reuses handshake_ to gather the next head.
        handshake_.clear();
        if (!FilterHttpRequests(rest, first)) return ReplyAndClose(HttpError("400 Bad Request"));
        // No reply goes to the client here: the response comes from the target through the server.
        ConnectServer(header, first, "");
    }

    // Passes on the bytes a kept-alive HTTP client sends after its first request: bodies as they are,
    // further heads in origin form. A head for another host ends the connection (the client then opens
    // a new one); false for a head that cannot be read.
    bool FilterHttpRequests(std::string_view bytes, std::string& out)
    {
        // bodyLeft_ holds the state: negative for a tunnel, positive for body bytes still owed,
        // zero when the next bytes start a head. With bodyLeft_ 10 and 25 bytes read, 10 pass as
        // body and the other 15 begin a head.
        while (!bytes.empty()) {
            if (bodyLeft_ < 0) {
                out.append(bytes);
                return true;
            }
            if (bodyLeft_ > 0) {
                const size_t take = static_cast<size_t>(std::min<long long>(bodyLeft_, bytes.size()));
                out.append(bytes.substr(0, take));
                bytes.remove_prefix(take);
                bodyLeft_ -= take;
                continue;
            }
            // A partial head waits in handshake_ until later reads complete it.
            handshake_.append(bytes);
            bytes = {};
            const HttpProxyRequest request = ReadHttpProxyRequest(handshake_);
            if (request.status == ParseStatus::NeedMore) return true;
            if (request.status == ParseStatus::Bad || request.isConnect) return false;
            // The head for the other host is never sent; otherHost_ makes the relay close once the
            // bytes before it are written.
            if (request.host != httpHost_ || request.port != httpPort_) return otherHost_ = true, true;
            out += request.originHead;
            bodyLeft_ = request.bodySize;
            const std::string rest = handshake_.substr(request.headSize);
            handshake_.clear();
            // Bytes after the head go through the same rules, as body or as another head.
            if (!FilterHttpRequests(rest, out)) return false;
        }
        return true;
    }

    // ---- the server connection ----

    void ConnectServer(const std::string& addressHeader, std::string firstBytes, std::string successReply)
    {
        // Held back until the server connection is up, so the client hears success only then.
        successReply_ = std::move(successReply);
        encryptor_ = MakeSsEncryptor(context_.cipher, context_.masterKey);
        decryptor_ = MakeSsDecryptor(context_.cipher, context_.masterKey);
        // The first write to the server carries the IV or salt, then the sealed address header and
        // early data together.
        encryptor_->Encrypt(addressHeader + firstBytes, toServer_);
        handshake_.clear();
        // The handshake buffer is no longer needed; this frees its memory for the rest of the
        // connection.
        handshake_.shrink_to_fit();
        // Lets OnTimer tell a stalled connection attempt from an idle relay.
        connecting_ = true;
        ArmTimer(context_.setupLimit);
        asio::error_code error;
        const asio::ip::address address = asio::ip::make_address(context_.serverHost, error);
        // A numeric server address skips the resolver.
        if (!error) return ConnectTo({tcp::endpoint(address, context_.serverPort)});
        resolver_.async_resolve(
            context_.serverHost, std::to_string(context_.serverPort),
            [self = shared_from_this()](asio::error_code error, tcp::resolver::results_type results) {
                if (self->closed_) return;
                if (error) return self->RefuseTarget();
                self->ConnectTo(std::vector<tcp::endpoint>(results.begin(), results.end()));
            });
    }

    void ConnectTo(const std::vector<tcp::endpoint>& endpoints)
    {
        asio::async_connect(server_, endpoints,
                            [self = shared_from_this()](asio::error_code error, const tcp::endpoint&) {
                                // connecting_ is false when OnTimer has already refused the
                                // target; the aborted connect then ends silently instead of
                                // replying twice.
                                if (self->closed_ || !self->connecting_) return;
                                if (error) return self->RefuseTarget();
                                self->connecting_ = false;
                                // A failure to set no-delay is ignored, and relaying goes on.
                                self->server_.set_option(tcp::no_delay(true), error);
                                self->OnServerConnected();
                            });
    }

    void RefuseTarget()
    {
        connecting_ = false;
        if (front_ == ProxyFront::Socks5) return ReplyAndClose(Socks5Reply(kSocks5ConnectionRefused));
        ReplyAndClose(HttpError("502 Bad Gateway"));
    }

    void OnServerConnected()
    {
        // From here the timer measures idleness instead of setup time.
        ArmTimer(context_.idleLimit);
        // The address header goes first; reading the client starts when it is written.
        WriteServer();
        // For a plain HTTP request successReply_ is empty, so WriteClient goes straight to reading
        // the server.
        toClient_ = std::move(successReply_);
        WriteClient();
    }

    // ---- relaying ----

    void ReadClient()
    {
        if (closed_) return;
        client_.async_read_some(asio::buffer(chunk_), [self = shared_from_this()](asio::error_code error, size_t size) {
            if (self->closed_) return;
            self->lastActive_ = Clock::now();
            if (error) return self->ClientFinished(error);
            std::string plain;
            if (self->front_ == ProxyFront::Http) {
                // HTTP bytes pass through the request filter, which may hold back part of a head
                // or reject it.
                if (!self->FilterHttpRequests(std::string_view(self->chunk_.data(), size), plain)) return self->Close();
            } else {
                plain.assign(self->chunk_.data(), size);
            }
            // Nothing to send after a head for another host: the connection ends now.
            if (self->otherHost_ && plain.empty()) return self->Close();
            self->encryptor_->Encrypt(plain, self->toServer_);
            self->WriteServer();
        });
    }

    void WriteServer()
    {
        // With nothing to send, the loop goes back to reading the client.
        if (toServer_.empty()) return otherHost_ ? Close() : ReadClient();
        asio::async_write(server_, asio::buffer(toServer_),
                          [self = shared_from_this()](asio::error_code error, size_t size) {
                              if (self->closed_) return;
                              if (error) return self->Close();
                              self->context_.bytesSent += size;
                              self->toServer_.clear();
                              self->otherHost_ ? self->Close() : self->ReadClient();
                          });
    }

    void ReadServer()
    {
        if (closed_) return;
        server_.async_read_some(
            asio::buffer(serverChunk_), [self = shared_from_this()](asio::error_code error, size_t size) {
                if (self->closed_) return;
                self->lastActive_ = Clock::now();
                if (error) return self->ServerFinished(error);
                self->context_.bytesReceived += size;
                // The decryptor may append nothing while a chunk is incomplete; WriteClient then
                // just reads again.
                if (!self->decryptor_->Decrypt(std::string_view(self->serverChunk_.data(), size), self->toClient_))
                    return self->Close();
                self->WriteClient();
            });
    }

    void WriteClient()
    {
        if (toClient_.empty()) return ReadServer();
        asio::async_write(client_, asio::buffer(toClient_),
                          [self = shared_from_this()](asio::error_code error, size_t) {
                              if (self->closed_) return;
                              if (error) return self->Close();
                              self->toClient_.clear();
                              self->ReadServer();
                          });
    }

    // The client sent its last byte: tell the server, and end when the server is done too.
    void ClientFinished(const asio::error_code& error)
    {
        // Only a clean end of stream half-closes; any other error closes both sides.
        if (error != asio::error::eof) return Close();
        clientDone_ = true;
        asio::error_code ignored;
        // The server gets a FIN, but its replies keep flowing to the client until it ends too.
        server_.shutdown(tcp::socket::shutdown_send, ignored);
        if (serverDone_) Close();
    }

    void ServerFinished(const asio::error_code& error)
    {
        if (error != asio::error::eof) return Close();
        serverDone_ = true;
        asio::error_code ignored;
        client_.shutdown(tcp::socket::shutdown_send, ignored);
        if (clientDone_) Close();
    }

    // ---- endings ----

    void WriteToClient(std::string bytes, std::function<void()> then)
    {
        toClient_ = std::move(bytes);
        asio::async_write(client_, asio::buffer(toClient_),
                          [self = shared_from_this(), then = std::move(then)](asio::error_code error, size_t) {
                              if (self->closed_) return;
                              if (error) return self->Close();
                              self->toClient_.clear();
                              // The client may have sent its request along with the greeting; it
                              // is then parsed at once, without waiting for another read.
                              if (!self->handshake_.empty()) return then();
                              self->ReadHandshake();
                          });
    }

    void ReplyAndClose(std::string reply)
    {
        toClient_ = std::move(reply);
        asio::async_write(client_, asio::buffer(toClient_),
                          [self = shared_from_this()](asio::error_code, size_t) { self->Close(); });
    }

    void ArmTimer(std::chrono::seconds limit)
    {
        lastActive_ = Clock::now();
        limit_ = limit;
        // Re-arming cancels the pending wait, whose handler sees an error and returns, so only one
        // OnTimer chain runs.
        timer_.expires_after(limit);
        timer_.async_wait([self = shared_from_this()](asio::error_code error) { self->OnTimer(error); });
    }

    void OnTimer(asio::error_code error)
    {
        if (error || closed_) return;
        // Reads refresh lastActive_ without touching the timer, so at expiry the quiet time
        // decides: with a 60-second limit and the last read 45 seconds ago, the wait is renewed
        // for 15 seconds.
        const auto quiet = Clock::now() - lastActive_;
        if (quiet >= limit_ && connecting_) {
            // A server that never answers: the client hears a refusal rather than silence.
            asio::error_code ignored;
            // Closing the socket and cancelling the resolver abort the attempt; RefuseTarget
            // clears connecting_, so the aborted connect callback does nothing.
            server_.close(ignored);
            resolver_.cancel();
            return RefuseTarget();
        }
        if (quiet >= limit_) return Close();
        timer_.expires_after(limit_ - quiet);
        timer_.async_wait([self = shared_from_this()](asio::error_code error) { self->OnTimer(error); });
    }

    void Close()
    {
        // Close may be called many times; closing the sockets makes pending operations complete
        // with errors, and every handler checks closed_ first.
        if (closed_) return;
        closed_ = true;
        asio::error_code ignored;
        timer_.cancel();
        resolver_.cancel();
        client_.close(ignored);
        server_.close(ignored);
    }

    RelayContext& context_;
    tcp::socket client_, server_;
    tcp::resolver resolver_;
    asio::steady_timer timer_;
    ProxyFront front_;
    // One buffer per direction, since a client read and a server read can be pending together.
    std::array<char, kReadSize> chunk_;
    std::array<char, kReadSize> serverChunk_;
    std::string handshake_;
    std::string toServer_, toClient_;
    std::string successReply_;
    std::unique_ptr<SsEncryptor> encryptor_;
    std::unique_ptr<SsDecryptor> decryptor_;
    std::string httpHost_;
    uint16_t httpPort_ = 0;
    // Negative for a tunnel; otherwise the body bytes the current HTTP request still has to pass.
    long long bodyLeft_ = 0;
    bool greeted_ = false, connecting_ = false, otherHost_ = false, clientDone_ = false, serverDone_ = false;
    bool closed_ = false;
    Clock::time_point lastActive_;
    std::chrono::seconds limit_{0};
};

} // namespace

void StartTunnelSession(RelayContext& context, asio::ip::tcp::socket client, ProxyFront front)
{
    asio::error_code ignored;
    client.set_option(tcp::no_delay(true), ignored);
    // The session must be owned by a shared pointer before Start, since its callbacks call
    // shared_from_this.
    std::make_shared<TunnelSession>(context, std::move(client), front)->Start();
}
