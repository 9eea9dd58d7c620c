"""The shipped files against a hostile local machine: kavo.exe run from a folder that holds only the release
set (cmake/release_files.txt), with the variables that once switched test hooks on planted in its
environment. It must open no port, write no port file and ask only its built-in hosts. The same start with
the test-only automation module added shows that the checks would see a channel if there were one."""
import os
import re
import shutil
import socket
import subprocess
import sys
import threading
import unittest

sys.dont_write_bytecode = True  # keep the source tree free of caches
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from kavo_e2e import ENV, MAIN, Client, Scenario, saved_password, wait_for, windows_path  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__)))))
TEST_MODULES = {"zeluiautomation.dll", "rasapi32.dll", "omode.exe", "certutil.exe", "tapinstall.exe",
                "client_double.exe", "zelupdate_recorder.exe", "dialog_tool.exe"}
HOSTILE_HOST = "127.0.0.9"


def release_files():
    with open(os.path.join(ROOT, "cmake", "release_files.txt")) as f:
        return [line.strip() for line in f if line.strip() and not line.startswith("#")]


class ReleaseFolder:
    """An install folder made of the release set only, with a data folder and a remembered login."""

    def __init__(self, root):
        self.path = os.path.join(root, "release")
        self.data = os.path.join(self.path, "data")
        os.makedirs(self.data)
        for name in release_files():
            source = ENV["KAVO_SKIN_ARCHIVE"] if name == "skin.dll" else os.path.join(ENV["KAVO_WIN_BIN"], name)
            target = os.path.join(self.path, name)
            os.makedirs(os.path.dirname(target), exist_ok=True)
            shutil.copy(source, target)


class HostileService:
    """Listens where the planted variable points and counts the connections it gets."""

    def __init__(self, port):
        self.connections = 0
        self.listener = socket.create_server((HOSTILE_HOST, port))
        threading.Thread(target=self.serve, daemon=True).start()

    def serve(self):
        while True:
            try:
                connection, _ = self.listener.accept()
            except OSError:
                return
            self.connections += 1
            connection.close()

    def close(self):
        self.listener.close()


def is_wine_process(pid):
    """Wine's own server and the processes of Windows programs (their command line names the .exe)."""
    try:
        with open("/proc/%s/comm" % pid) as f:
            if f.read().startswith("wineserver"):  # "wineserver64" for the 64-bit server
                return True
        with open("/proc/%s/cmdline" % pid, "rb") as f:
            return b".exe" in f.read().lower()
    except OSError:
        return False


def wine_listening_ports():
    """The local addresses Wine listens on for TCP. Wine creates sockets in its server, so a program's
    listener shows up as the server's as much as the program's; the Wine lock keeps other tests away."""
    output = subprocess.run(["ss", "-ltnpH"], capture_output=True, text=True).stdout
    return {line.split()[3] for line in output.splitlines()
            if any(is_wine_process(pid) for pid in re.findall(r"pid=(\d+)", line))}


class ReleaseSetTest(unittest.TestCase):
    def setUp(self):
        self.scenario = Scenario()
        self.service = self.scenario.service
        self.hostile = HostileService(self.service.port)
        self.folder = ReleaseFolder(self.scenario.root)
        self.planted_port_file = os.path.join(self.scenario.root, "planted.port")
        self.planted = {"ZELUI_AUTOMATION_PORT": "0", "ZELUI_AUTOMATION_PORTFILE": windows_path(self.planted_port_file),
                        "KAVO_SERVICE_HOSTS": ",".join([HOSTILE_HOST] * 5)}
        with open(os.path.join(self.folder.data, "config.ini"), "wb") as f:
            f.write(("[zelsoft-newmorvex]\r\nlogin_port=%d\r\nlogin_username=demo\r\nlogin_userpwd=%s\r\n"
                     "login_remepwd=1\r\nlogin_autologin=1\r\n" % (self.service.port, saved_password("kavo123")))
                    .encode("gbk"))

    def tearDown(self):
        self.hostile.close()
        self.scenario.close()

    def test_the_release_set_holds_no_test_module(self):
        self.assertEqual([name for name in release_files() if name.lower() in TEST_MODULES], [])

    def test_planted_variables_open_no_port_and_point_nowhere_else(self):
        before = wine_listening_ports()
        client = Client(self.folder, self.service.port, environment=self.planted)
        self.scenario.clients.append(client)
        # The remembered automatic login runs to the node catalogue, through the built-in hosts only.
        wait_for(lambda: self.service.requests("vpnlist"), 60, what="the login to fetch the catalogue")
        logins = self.service.requests("pc_login")
        self.assertTrue(logins)
        self.assertTrue(all(" 127.0.0.1:%d " % self.service.port in line for line in logins), logins)
        self.assertEqual(self.hostile.connections, 0)
        self.assertEqual(wine_listening_ports() - before, set())
        self.assertFalse(os.path.exists(self.planted_port_file))
        self.assertEqual([name for name in os.listdir(self.folder.path) if "automation" in name.lower()], [])
        client.close()

        # The same folder with the test-only module: now the channel is there, and seen.
        shutil.copy(os.path.join(ENV["KAVO_WIN_BIN"], "ZelUIAutomation.dll"), self.folder.path)
        client = Client(self.folder, self.service.port, environment=self.planted)
        self.scenario.clients.append(client)
        client.wait_window(MAIN, timeout=60)
        with open(client.port_file) as f:
            self.assertIn("127.0.0.1:%d" % int(f.read()), wine_listening_ports(),
                          subprocess.run(["ss", "-ltnpH"], capture_output=True, text=True).stdout)
        self.assertFalse(os.path.exists(self.planted_port_file), "the module takes no path from the environment")
        self.assertEqual(self.hostile.connections, 0)


if __name__ == "__main__":
    unittest.main(verbosity=2)
