#!/usr/bin/env python3
"""The real helper program against Debian's ss-server, natively, for each of the three ciphers.

Per cipher: curl through the SOCKS5 port (--socks5-hostname), through the HTTP proxy (absolute form with
keep-alive, and CONNECT), the PAC address, 1,000 concurrent connections, ss-server killed mid-transfer
(those connections close, the helper stays, new connections fail cleanly and work again once ss-server
is back). Once: hostile clients and servers (malformed SOCKS and HTTP, a 1 MB request line, a header
flood, 10,000 bad connections in a row, a server that sends garbage, a wrong password, a server that never
answers), after which the helper still serves and its memory has not grown without bound.

Usage: sshelp_against_ss_server.py HELPER WORK_FOLDER [CIPHER... | hostile]
"""
import asyncio
import http.server
import os
import shutil
import signal
import socket
import socketserver
import subprocess
import sys
import threading
import time

HELPER, WORK = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
KEY_HEX = "726f64696d6578616c7570696e746573"  # the client's fixed settings key
PASSWORD = "wivotrelan"
CIPHERS = ["aes-256-cfb", "aes-256-gcm", "chacha20-ietf-poly1305"]
BODY = b"kavo origin page\n" * 64
failures = []
started = []  # every process this test starts, ended at exit whatever happened


def spawn(*args, **kwargs):
    process = subprocess.Popen(*args, **kwargs)
    started.append(process)
    return process


def check(condition, what):
    print(("ok   " if condition else "FAIL ") + what, flush=True)
    if not condition:
        failures.append(what)


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def encipher(text):
    data = text.encode()
    data += b"\0" * (-len(data) % 16)
    out = subprocess.run(["openssl", "enc", "-aes-128-ecb", "-nopad", "-K", KEY_HEX], input=data,
                         capture_output=True, check=True).stdout
    return out.hex()


class Origin(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"
    peers = set()

    def do_GET(self):
        Origin.peers.add(self.client_address[0])
        body = BODY
        if self.path.startswith("/big"):
            body = None
        self.send_response(200)
        if body is None:
            self.send_header("Content-Length", str(1 << 30))
            self.end_headers()
            chunk = b"x" * 65536
            try:
                for _ in range((1 << 30) // len(chunk)):
                    self.wfile.write(chunk)
                    time.sleep(0.001)
            except OSError:
                pass
            return
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def log_message(self, *args):
        pass


class ThreadingOrigin(socketserver.ThreadingMixIn, http.server.HTTPServer):
    daemon_threads = True
    request_queue_size = 2048


def start_ss_server(port, cipher, password=PASSWORD):
    # Outgoing connections from 127.0.0.2, so the origin can tell that they came from ss-server.
    return spawn(["ss-server", "-s", "127.0.0.1", "-p", str(port), "-k", password, "-m", cipher,
                             "-b", "127.0.0.2", "-t", "60"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def start_helper(folder, server_port, cipher, host="127.0.0.1", idle=600):
    shutil.rmtree(folder, ignore_errors=True)
    os.makedirs(folder)
    config = f"{host}?{server_port}?127.0.0.1?0?{PASSWORD}?{cipher}?{idle}?1?1?0?0?0"
    # AddressSanitizer's quarantine would hold freed memory back and hide whether memory really grows.
    env = dict(os.environ, ASAN_OPTIONS=os.environ.get("ASAN_OPTIONS", "") + ":quarantine_size_mb=0")
    helper = spawn([HELPER, "-s", encipher(config)], cwd=folder, env=env, stdout=subprocess.DEVNULL,
                              stderr=open(os.path.join(folder, "stderr.txt"), "w"))
    ports = {}
    for _ in range(100):
        try:
            for line in open(os.path.join(folder, "sshelp.ini")):
                key, _, value = line.strip().partition("=")
                if value:
                    ports[key] = int(value)
            if ports.get("pac"):
                return helper, ports
        except OSError:
            pass
        time.sleep(0.05)
    raise RuntimeError("no port report")


def wait_listening(port):
    for _ in range(100):
        try:
            socket.create_connection(("127.0.0.1", port), 0.2).close()
            return
        except OSError:
            time.sleep(0.05)


def curl(*args):
    return subprocess.run(["curl", "-s", "--max-time", "20", *args], capture_output=True)


async def socks_fetch(socks_port, origin_port, path="/"):
    reader, writer = await asyncio.open_connection("127.0.0.1", socks_port)
    try:
        writer.write(b"\x05\x01\x00")
        if await reader.readexactly(2) != b"\x05\x00":
            return None
        writer.write(b"\x05\x01\x00\x01\x7f\x00\x00\x01" + origin_port.to_bytes(2, "big"))
        reply = await reader.readexactly(10)
        if reply[1] != 0:
            return reply[1]
        writer.write(f"GET {path} HTTP/1.1\r\nHost: o\r\nConnection: close\r\n\r\n".encode())
        data = await reader.read(-1)
        return data.split(b"\r\n\r\n", 1)[1] if b"\r\n\r\n" in data else b""
    finally:
        writer.close()


async def many_at_once(socks_port, origin_port, count):
    results = await asyncio.gather(*(socks_fetch(socks_port, origin_port) for _ in range(count)),
                                   return_exceptions=True)
    return sum(1 for r in results if r == BODY)


def rss_kib(pid):
    for line in open(f"/proc/{pid}/status"):
        if line.startswith("VmRSS:"):
            return int(line.split()[1])
    return 0


def exchange(port, data, read=True):
    try:
        with socket.create_connection(("127.0.0.1", port), 5) as s:
            s.settimeout(5)
            s.sendall(data)
            if not read:
                return b""
            got = b""
            while True:
                piece = s.recv(65536)
                if not piece:
                    return got
                got += piece
    except OSError:
        return None


def per_cipher(cipher, origin_port):
    print(f"--- {cipher}", flush=True)
    server_port = free_port()
    ss = start_ss_server(server_port, cipher)
    wait_listening(server_port)
    helper, ports = start_helper(os.path.join(WORK, cipher), server_port, cipher)
    url = f"http://127.0.0.1:{origin_port}/page"
    try:
        Origin.peers.clear()
        r = curl("--socks5-hostname", f"127.0.0.1:{ports['socks']}", url)
        check(r.stdout == BODY, f"{cipher}: SOCKS5 fetch")
        check(Origin.peers == {"127.0.0.2"}, f"{cipher}: the origin sees ss-server's address ({Origin.peers})")
        r = curl("-x", f"http://127.0.0.1:{ports['http']}", url, url)
        check(r.stdout == BODY * 2, f"{cipher}: HTTP proxy, two requests on one kept-alive connection")
        r = curl("-p", "-x", f"http://127.0.0.1:{ports['http']}", url)
        check(r.stdout == BODY, f"{cipher}: HTTP proxy CONNECT")
        r = curl(f"http://127.0.0.1:{ports['pac']}/pac/2.pac")
        check(b"FindProxyForURL" in r.stdout and f"127.0.0.1:{ports['http']}".encode() in r.stdout,
              f"{cipher}: PAC script names the HTTP proxy")
        done = asyncio.run(many_at_once(ports["socks"], origin_port, 1000))
        check(done == 1000, f"{cipher}: 1,000 concurrent connections ({done} fetched)")

        big = spawn(["curl", "-s", "-o", "/dev/null", "--max-time", "60", "--socks5-hostname",
                                f"127.0.0.1:{ports['socks']}", f"http://127.0.0.1:{origin_port}/big"])
        time.sleep(1.5)
        ss.kill()
        ss.wait()
        try:
            code = big.wait(timeout=15)
        except subprocess.TimeoutExpired:
            big.kill()
            code = None
        check(code not in (None, 0), f"{cipher}: a transfer closes when ss-server dies (curl exit {code})")
        check(helper.poll() is None, f"{cipher}: the helper stays up")
        failed = asyncio.run(socks_fetch(ports["socks"], origin_port))
        check(failed == 5, f"{cipher}: a new connection is refused cleanly (SOCKS5 reply {failed})")
        r = curl("-o", "/dev/null", "-w", "%{http_code}", "-x", f"http://127.0.0.1:{ports['http']}", url)
        check(r.stdout == b"502", f"{cipher}: the HTTP proxy answers 502 then ({r.stdout})")
        ss = start_ss_server(server_port, cipher)
        wait_listening(server_port)
        r = curl("--socks5-hostname", f"127.0.0.1:{ports['socks']}", url)
        check(r.stdout == BODY, f"{cipher}: works again once ss-server is back")
    finally:
        helper.terminate()
        ss.terminate()
        helper.wait()
        ss.wait()


def garbage_server(port, stop):
    listener = socket.create_server(("127.0.0.1", port))
    listener.settimeout(0.2)
    while not stop.is_set():
        try:
            conn, _ = listener.accept()
        except socket.timeout:
            continue
        conn.sendall(os.urandom(4096))
        conn.close()
    listener.close()


def hostile(origin_port):
    print("--- hostile peers", flush=True)
    cipher = "aes-256-gcm"
    server_port = free_port()
    ss = start_ss_server(server_port, cipher)
    wait_listening(server_port)
    helper, ports = start_helper(os.path.join(WORK, "hostile"), server_port, cipher)
    url = f"http://127.0.0.1:{origin_port}/page"
    try:
        check(exchange(ports["socks"], b"\x04\x01\x00\x50\x7f\x00\x00\x01\x00") == b"", "SOCKS4 request: closed")
        check(exchange(ports["socks"], b"\x05\x01\x00\x05\x01\x00\x09\x00") == b"\x05\x00",
              "SOCKS5 unknown address type: closed after the greeting")
        check(exchange(ports["socks"], b"\x05\x01\x00\x05\x02\x00\x01\x7f\x00\x00\x01\x00\x50")[2:4] == b"\x05\x07",
              "SOCKS5 BIND: command not supported")
        reply = exchange(ports["http"], b"GET /relative HTTP/1.1\r\n\r\n") or b""
        check(reply.startswith(b"HTTP/1.1 400"), "HTTP origin-form request: 400")
        # The helper answers after the first 32 KiB and closes; the rest of the line may meet a reset.
        reply = exchange(ports["http"], b"GET http://h/" + b"a" * (1 << 20) + b" HTTP/1.1\r\n\r\n")
        check(reply is None or reply.startswith(b"HTTP/1.1 431"), "1 MB request line: 431 or reset")
        flood = b"GET http://h/ HTTP/1.1\r\n" + b"X: y\r\n" * 5000 + b"\r\n"
        check((exchange(ports["http"], flood) or b"").startswith(b"HTTP/1.1 431"), "header flood: 431")

        # Each is refused at once by the port it is sent to.
        bad = [(ports["socks"], b"\x05\x00"), (ports["socks"], b"\xff" * 300), (ports["socks"], b"\x04\x01\x00\x50"),
               (ports["http"], b"CONNECT nowhere HTTP/1.1\r\n\r\n"), (ports["http"], b"\x00" * 64 + b"\r\n\r\n"),
               (ports["http"], b"GET /x HTTP/1.1\r\n\r\n")]
        # Memory is compared from the 2,000th connection on, after the allocator has its working set.
        for i in range(10000):
            if i == 2000:
                before = rss_kib(helper.pid)
            port, data = bad[i % len(bad)]
            exchange(port, data, read=(i % 3 == 0))
        after = rss_kib(helper.pid)
        check(helper.poll() is None, "10,000 bad connections: the helper stays up")
        check(after - before < 20 * 1024, f"10,000 bad connections: memory {before} -> {after} KiB")
        r = curl("--socks5-hostname", f"127.0.0.1:{ports['socks']}", url)
        check(r.stdout == BODY, "after the bad connections a good one works")
    finally:
        helper.terminate()
        helper.wait()

    # A wrong password: the server cannot read us, we cannot read it; the helper stays.
    ss_wrong = free_port()
    other = start_ss_server(ss_wrong, cipher, password="another")
    wait_listening(ss_wrong)
    helper, ports = start_helper(os.path.join(WORK, "wrong-password"), ss_wrong, cipher)
    r = curl("--socks5-hostname", f"127.0.0.1:{ports['socks']}", url)
    check(r.stdout == b"" and r.returncode != 0 and helper.poll() is None, "wrong password: the fetch fails, helper up")
    helper.terminate(), other.terminate(), helper.wait(), other.wait()

    # A server that sends garbage.
    stop = threading.Event()
    garbage_port = free_port()
    thread = threading.Thread(target=garbage_server, args=(garbage_port, stop))
    thread.start()
    helper, ports = start_helper(os.path.join(WORK, "garbage"), garbage_port, cipher)
    r = curl("--socks5-hostname", f"127.0.0.1:{ports['socks']}", url)
    check(r.stdout == b"" and r.returncode != 0 and helper.poll() is None, "garbage server: the fetch fails, helper up")
    helper.terminate(), helper.wait()
    stop.set()
    thread.join()

    # A server that never answers: a full accept queue leaves the SYN unanswered.
    silent = socket.socket()
    silent.bind(("127.0.0.1", 0))
    silent.listen(0)
    fillers = []
    for _ in range(4):
        f = socket.socket()
        f.setblocking(False)
        f.connect_ex(silent.getsockname())
        fillers.append(f)
    helper, ports = start_helper(os.path.join(WORK, "silent"), silent.getsockname()[1], cipher)
    started = time.monotonic()
    failed = asyncio.run(socks_fetch(ports["socks"], origin_port))
    check(failed == 5 and time.monotonic() - started < 30, f"silent server: refused after the setup limit ({failed})")
    helper.terminate(), helper.wait()
    silent.close()
    for f in fillers:
        f.close()
    ss.terminate()
    ss.wait()


def main():
    os.makedirs(WORK, exist_ok=True)
    origin = ThreadingOrigin(("127.0.0.1", 0), Origin)
    threading.Thread(target=origin.serve_forever, daemon=True).start()
    origin_port = origin.server_address[1]
    parts = sys.argv[3:] or CIPHERS + ["hostile"]
    try:
        for part in parts:
            hostile(origin_port) if part == "hostile" else per_cipher(part, origin_port)
    finally:
        for process in started:
            if process.poll() is None:
                process.kill()
                process.wait()
    origin.shutdown()
    print(f"{len(failures)} failed", flush=True)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
