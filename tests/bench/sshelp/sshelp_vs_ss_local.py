#!/usr/bin/env python3
"""Our helper against Debian's ss-local, through the same ss-server to the same origin, all on loopback.

Prints for each: bulk throughput of one download (1 GiB by default), the rate of small requests (each a new
SOCKS5 connection, 64 at a time) and the memory of idle connections (RSS growth per connection held open
through the proxy); then our figures as ratios of ss-local's. With --wine HELPER.exe it measures the
Windows program's throughput under Wine too (run it holding the Wine lock).

Usage: sshelp_vs_ss_local.py HELPER [--cipher NAME] [--bytes N] [--requests N] [--wine HELPER.exe]
"""
import argparse
import asyncio
import os
import shutil
import socket
import subprocess
import sys
import tempfile
import threading
import time

KEY_HEX = "726f64696d6578616c7570696e746573"
PASSWORD = "wivotrelan"
SMALL = b"ok\n" * 10


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def wait_listening(port):
    for _ in range(200):
        try:
            socket.create_connection(("127.0.0.1", port), 0.2).close()
            return
        except OSError:
            time.sleep(0.05)
    raise RuntimeError(f"nothing listens on {port}")


def origin_server(port):
    """Answers "GET /N" with N zero bytes and anything else with a small page; one thread per client."""
    listener = socket.create_server(("127.0.0.1", port), backlog=4096)
    block = bytes(1 << 20)

    def serve(conn):
        with conn:
            head = b""
            while b"\r\n\r\n" not in head:
                piece = conn.recv(4096)
                if not piece:
                    return
                head += piece
            path = head.split(b" ")[1]
            size = int(path[1:]) if path[1:].isdigit() else None
            if size is None:
                conn.sendall(b"HTTP/1.1 200 OK\r\nContent-Length: %d\r\nConnection: close\r\n\r\n" % len(SMALL) + SMALL)
                return
            conn.sendall(b"HTTP/1.1 200 OK\r\nContent-Length: %d\r\nConnection: close\r\n\r\n" % size)
            try:
                while size > 0:
                    n = min(size, len(block))
                    conn.sendall(block[:n])
                    size -= n
            except OSError:
                pass

    def loop():
        while True:
            conn, _ = listener.accept()
            threading.Thread(target=serve, args=(conn,), daemon=True).start()

    threading.Thread(target=loop, daemon=True).start()


def encipher(text):
    data = text.encode()
    data += b"\0" * (-len(data) % 16)
    return subprocess.run(["openssl", "enc", "-aes-128-ecb", "-nopad", "-K", KEY_HEX], input=data,
                          capture_output=True, check=True).stdout.hex()


def start_ours(command, server_port, cipher, folder):
    os.makedirs(folder, exist_ok=True)
    report = os.path.join(folder, "sshelp.ini")
    if os.path.exists(report):
        os.remove(report)
    config = f"127.0.0.1?{server_port}?127.0.0.1?0?{PASSWORD}?{cipher}?600?1?1?0?0?0"
    process = subprocess.Popen(command + ["-s", encipher(config)], cwd=folder, stdout=subprocess.DEVNULL,
                               stderr=subprocess.DEVNULL)
    for _ in range(400):
        if os.path.exists(report):
            for line in open(report):
                if line.startswith("socks="):
                    return process, int(line.strip().split("=")[1])
        time.sleep(0.05)
    raise RuntimeError("no port report from the helper")


def start_ss_local(server_port, cipher):
    port = free_port()
    process = subprocess.Popen(["ss-local", "-s", "127.0.0.1", "-p", str(server_port), "-l", str(port), "-b",
                                "127.0.0.1", "-k", PASSWORD, "-m", cipher], stdout=subprocess.DEVNULL,
                               stderr=subprocess.DEVNULL)
    wait_listening(port)
    return process, port


def throughput(socks_port, origin_port, size):
    started = time.monotonic()
    result = subprocess.run(["curl", "-s", "-o", "/dev/null", "-w", "%{size_download}", "--socks5-hostname",
                             f"127.0.0.1:{socks_port}", f"http://127.0.0.1:{origin_port}/{size}"],
                            capture_output=True)
    elapsed = time.monotonic() - started
    if int(result.stdout or 0) != size:
        raise RuntimeError(f"download incomplete: {result.stdout}")
    return size / elapsed / 1e6


async def socks_connect(socks_port, origin_port):
    reader, writer = await asyncio.open_connection("127.0.0.1", socks_port)
    writer.write(b"\x05\x01\x00")
    await reader.readexactly(2)
    writer.write(b"\x05\x01\x00\x01\x7f\x00\x00\x01" + origin_port.to_bytes(2, "big"))
    await reader.readexactly(10)
    return reader, writer


async def small_request(socks_port, origin_port):
    reader, writer = await socks_connect(socks_port, origin_port)
    writer.write(b"GET /small HTTP/1.1\r\nHost: o\r\n\r\n")
    data = await reader.read(-1)
    writer.close()
    return data.endswith(SMALL)


async def request_rate(socks_port, origin_port, count, parallel=64):
    semaphore = asyncio.Semaphore(parallel)

    async def one():
        async with semaphore:
            return await small_request(socks_port, origin_port)

    started = time.monotonic()
    results = await asyncio.gather(*(one() for _ in range(count)))
    elapsed = time.monotonic() - started
    if not all(results):
        raise RuntimeError("a small request failed")
    return count / elapsed


def rss_kib(pid):
    for line in open(f"/proc/{pid}/status"):
        if line.startswith("VmRSS:"):
            return int(line.split()[1])
    return 0


async def idle_memory(pid, socks_port, origin_port, count=1000):
    before = rss_kib(pid)
    connections = [await socks_connect(socks_port, origin_port) for _ in range(count)]
    await asyncio.sleep(0.5)
    grown = rss_kib(pid) - before
    for _, writer in connections:
        writer.close()
    return grown * 1024 / count


def measure(name, pid, socks_port, origin_port, args):
    mbps = throughput(socks_port, origin_port, args.bytes)
    rate = asyncio.run(request_rate(socks_port, origin_port, args.requests))
    per_idle = asyncio.run(idle_memory(pid, socks_port, origin_port))
    print(f"{name:10} throughput {mbps:8.1f} MB/s   small requests {rate:8.1f}/s   idle connection {per_idle:8.0f} B",
          flush=True)
    return mbps, rate, per_idle


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("helper")
    parser.add_argument("--cipher", default="aes-256-cfb")
    parser.add_argument("--bytes", type=int, default=1 << 30)
    parser.add_argument("--requests", type=int, default=3000)
    parser.add_argument("--wine")
    args = parser.parse_args()

    origin_port = free_port()
    origin_server(origin_port)
    server_port = free_port()
    ss = subprocess.Popen(["ss-server", "-s", "127.0.0.1", "-p", str(server_port), "-k", PASSWORD, "-m", args.cipher],
                          stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    wait_listening(server_port)
    folder = tempfile.mkdtemp(prefix="sshelp-bench-")
    try:
        print(f"cipher {args.cipher}, {args.bytes} bytes, {args.requests} small requests", flush=True)
        reference, port = start_ss_local(server_port, args.cipher)
        theirs = measure("ss-local", reference.pid, port, origin_port, args)
        reference.terminate()
        reference.wait()
        helper, port = start_ours([os.path.abspath(args.helper)], server_port, args.cipher, folder)
        ours = measure("sshelp", helper.pid, port, origin_port, args)
        helper.terminate()
        helper.wait()
        print(f"ratios (sshelp / ss-local): throughput {ours[0] / theirs[0]:.2f}, small requests "
              f"{ours[1] / theirs[1]:.2f}, idle memory {ours[2] / max(theirs[2], 1):.2f}", flush=True)
        if args.wine:
            runner = os.path.join(os.path.dirname(os.path.abspath(__file__)), "../../../scripts/wine-run.sh")
            wine, port = start_ours([runner, os.path.abspath(args.wine)], server_port, args.cipher,
                                    os.path.join(folder, "wine"))
            try:
                mbps = throughput(port, origin_port, args.bytes)
                print(f"sshelp.exe under Wine: throughput {mbps:.1f} MB/s ({mbps / theirs[0]:.2f} of ss-local)")
            finally:
                wine.terminate()
                wine.wait()
    finally:
        ss.terminate()
        ss.wait()
        shutil.rmtree(folder, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
