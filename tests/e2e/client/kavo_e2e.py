"""The harness of the client's end-to-end tests: the reference service on a free loopback port with its
demo data, a fresh client folder (kavo.exe, its DLLs, the skin archive, the test doubles, a config.ini
pointing at the service), kavo.exe started under Wine with the toolkit's automation channel switched on
by the test-only module ZelUIAutomation.dll in that folder, and a small driver for that channel. The
client's built-in service hosts are the loopback address in every build but a deployment one.

Everything is found through the environment the build gives the tests (see CMakeLists.txt):
KAVO_WIN_BIN (the Windows build's bin folder), KAVO_SKIN_ARCHIVE, KAVO_HOST_SERVER, KAVO_WINE_RUN,
KAVO_SCREENSHOT_DIR. Wine runs in the caller's KAVO_WINEPREFIX on KAVO_TEST_DISPLAY."""
import base64
import json
import os
import shutil
import socket
import subprocess
import tempfile
import time
import urllib.request

ENV = os.environ


def windows_path(path):
    """The Wine path of a host path (drive Z: is the host's root)."""
    return "Z:" + os.path.abspath(path).replace("/", "\\")


def wait_for(condition, timeout=20.0, interval=0.05, what="condition"):
    """Polls condition() until it returns something true; returns that value or raises on timeout."""
    deadline = time.monotonic() + timeout
    while True:
        value = condition()
        if value:
            return value
        if time.monotonic() > deadline:
            raise TimeoutError("timed out waiting for " + what)
        time.sleep(interval)


# --- the reference service -------------------------------------------------------------------------

class Service:
    def __init__(self, folder):
        self.folder = folder
        self.db = os.path.join(folder, "service.db")
        self.faults = os.path.join(folder, "faults.txt")
        self.log = os.path.join(folder, "requests.log")
        self.admin("init-demo")
        # A client without a catalogue has stored no version of the additional files, so any announced one
        # would start the data updater first; the demo announces none.
        self.admin("versions", "--otherver", "0")
        open(self.faults, "w").close()
        self.process = subprocess.Popen(
            [ENV["KAVO_HOST_SERVER"], "serve", "--db", self.db, "--listen", "127.0.0.1:0", "--fault-file",
             self.faults, "--log", self.log], stdout=subprocess.PIPE, stdin=subprocess.DEVNULL, text=True)
        self.port = None
        for line in self.process.stdout:
            if line.startswith("listening "):
                self.port = int(line.strip().rsplit(":", 1)[1])
            if line.strip() == "ready":
                break
        if self.port is None:
            raise RuntimeError("the service did not start")

    def admin(self, *arguments):
        """Runs one admin command of kavo-server on this service's database."""
        result = subprocess.run([ENV["KAVO_HOST_SERVER"], arguments[0], "--db", self.db] + list(arguments[1:]),
                                capture_output=True, text=True)
        if result.returncode != 0:
            raise RuntimeError("kavo-server %s: %s" % (arguments[0], result.stdout + result.stderr))
        return result.stdout

    def edit_catalogue(self, change):
        """Exports the catalogue, lets change(catalogue) edit the decoded JSON and imports it again."""
        catalogue = json.loads(self.admin("export"))
        change(catalogue)
        path = os.path.join(self.folder, "catalogue.json")
        with open(path, "w", encoding="utf-8") as f:
            json.dump(catalogue, f, ensure_ascii=False)
        self.admin("import", "--in", path)

    def set_faults(self, rules):
        with open(self.faults, "w") as f:
            f.write(rules)
        time.sleep(0.05)  # the file is read again when its text changes, on the next request

    def api(self, operation, body):
        request = urllib.request.Request("http://127.0.0.1:%d/client.php?p=apipc&t=%s" % (self.port, operation),
                                         data=body.encode("utf-8"), method="POST")
        with urllib.request.urlopen(request, timeout=10) as answer:
            return json.loads(answer.read().decode("utf-8"))

    def requests(self, operation):
        """The log lines of the requests for that operation ("outline", say) so far."""
        with open(self.log, encoding="utf-8", errors="replace") as f:
            return [line for line in f if " %s [" % operation in line]

    def base_address(self):
        return "http://127.0.0.1:%d/client.php?p=apipc" % self.port

    def stop(self):
        if self.process.poll() is None:
            self.process.terminate()
            self.process.wait(10)
        self.process.stdout.close()


def closed_port():
    """A loopback port where nothing listens."""
    s = socket.socket()
    s.bind(("127.0.0.1", 0))
    port = s.getsockname()[1]
    s.close()
    return port


# --- the client folder -----------------------------------------------------------------------------

SETTINGS_SECTION = "zelsoft-newmorvex"


def saved_password(password):
    """The remembered password as older clients stored it, Base64 over its ANSI (GBK) bytes: the client
    still reads it, and seals it with the user's key when it saves the login again."""
    return base64.b64encode(password.encode("gbk")).decode("ascii")


class ClientFolder:
    """A scratch copy of the installed client: the program, its DLLs, skin.dll, the updater (a recording
    double) and the two dialer doubles where the client looks for them."""

    def __init__(self, folder):
        self.path = os.path.join(folder, "kavo")
        self.data = os.path.join(self.path, "data")
        os.makedirs(self.data)
        bin_dir = ENV["KAVO_WIN_BIN"]
        for name in os.listdir(bin_dir):
            if name.lower().endswith(".dll") and name.lower() != "skin.dll":
                shutil.copy(os.path.join(bin_dir, name), self.path)
        shutil.copy(os.path.join(bin_dir, "kavo.exe"), self.path)
        shutil.copy(ENV["KAVO_SKIN_ARCHIVE"], os.path.join(self.path, "skin.dll"))
        shutil.copy(os.path.join(bin_dir, "zelupdate_recorder.exe"), os.path.join(self.path, "zelupdate.exe"))
        for sub, program in (("omode", "omode.exe"), ("ssmode", "sshelp.exe")):
            os.makedirs(os.path.join(self.path, sub))
            shutil.copy(os.path.join(bin_dir, program), os.path.join(self.path, sub, program))

    def add_ras_double(self, scenario):
        """The remote-access library's double beside kavo.exe (the client must be started with
        RAS_DOUBLE_ENVIRONMENT) and its scenario ("connect", "fail <code>", "drop <secs>")."""
        shutil.copy(os.path.join(ENV["KAVO_WIN_BIN"], "fake-ras", "rasapi32.dll"), self.path)
        with open(os.path.join(self.path, "fake_ras.txt"), "w") as f:
            f.write(scenario + "\n")

    def ras_dials(self):
        path = os.path.join(self.path, "fake_ras_seen.txt")
        if not os.path.exists(path):
            return []
        with open(path, encoding="utf-8") as f:
            return [line.rstrip("\r\n") for line in f if line.strip()]

    def ras_entries(self):
        """The phone-book entries the double holds now, as "<phone book>|<entry>"."""
        path = os.path.join(self.path, "fake_ras_entries.txt")
        if not os.path.exists(path):
            return []
        with open(path, encoding="utf-8") as f:
            return [line.rstrip("\r\n") for line in f if line.strip()]

    def write_omode_scenario(self, text):
        with open(os.path.join(self.path, "omode", "scenario.txt"), "w") as f:
            f.write(text)

    @property
    def config(self):
        return os.path.join(self.data, "config.ini")

    def write_settings(self, settings):
        lines = ["[%s]" % SETTINGS_SECTION] + ["%s=%s" % item for item in settings.items()]
        with open(self.config, "wb") as f:
            f.write(("\r\n".join(lines) + "\r\n").encode("gbk"))

    def read_settings(self):
        settings = {}
        if not os.path.exists(self.config):
            return settings
        with open(self.config, "rb") as f:
            for line in f.read().decode("gbk").splitlines():
                if "=" in line and not line.startswith("["):
                    key, value = line.split("=", 1)
                    settings[key.strip()] = value.strip()
        return settings

    def write_data_file(self, name, text):
        """Writes a file of the data folder in the client's ANSI code page with Windows line ends."""
        with open(os.path.join(self.data, name), "wb") as f:
            f.write(text.replace("\n", "\r\n").encode("gbk"))

    def place_repair_tool(self, program, subfolder, outcome):
        """Puts a repair tool's double where the settings window runs it (below "omode"), answering with the
        given output; answers the file where the double records its command lines."""
        folder = os.path.join(self.path, "omode", subfolder)
        os.makedirs(folder, exist_ok=True)
        shutil.copy(os.path.join(ENV["KAVO_WIN_BIN"], program + ".exe"), folder)
        self.set_repair_outcome(program, subfolder, outcome)
        return os.path.join(folder, program + "_calls.txt")

    def set_repair_outcome(self, program, subfolder, outcome):
        with open(os.path.join(self.path, "omode", subfolder, program + "_outcome.txt"), "w") as f:
            f.write(outcome + "\n")

    def updater_command_lines(self):
        path = os.path.join(self.path, "zelupdate.cmdline")
        if not os.path.exists(path):
            return []
        with open(path, encoding="utf-8") as f:
            return [line.rstrip("\r\n") for line in f if line.strip()]


# --- kavo.exe and the automation channel ------------------------------------------------------------

class Control:
    def __init__(self, fields):
        self.name, self.kind, self.text = fields[0], fields[1], fields[2]
        self.visible = fields[3] == "1"
        self.enabled = fields[4] == "1"
        self.selected = None if fields[5] == "-" else fields[5] == "1"
        self.rect = tuple(int(v) for v in fields[6].split(","))


def unescape(field):
    out, i = [], 0
    while i < len(field):
        c = field[i]
        if c == "\\" and i + 1 < len(field):
            out.append({"t": "\t", "n": "\n", "r": "\r", "\\": "\\"}.get(field[i + 1], field[i + 1]))
            i += 2
        else:
            out.append(c)
            i += 1
    return "".join(out)


def escape(field):
    return field.replace("\\", "\\\\").replace("\t", "\\t").replace("\n", "\\n").replace("\r", "\\r")


class AutomationError(RuntimeError):
    pass


class Client:
    """One kavo.exe process under Wine, driven through the automation channel."""

    def __init__(self, folder, service_port, environment=None):
        self.folder = folder
        # The test-only module ZelUIAutomation.dll in the folder opens the channel and writes its port here.
        self.port_file = os.path.join(folder.path, "kavo-automation.port")
        if os.path.exists(self.port_file):
            os.remove(self.port_file)
        env = dict(ENV)
        env.update(environment or {})
        self.started = time.monotonic()
        self.process = subprocess.Popen([ENV["KAVO_WINE_RUN"], os.path.join(folder.path, "kavo.exe")], env=env,
                                        cwd=folder.path, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                                        stderr=subprocess.DEVNULL)
        self.socket = None
        self.reader = None

    def connect(self, timeout=40.0):
        def port():
            if self.process.poll() is not None:
                raise AutomationError("kavo.exe ended with %s before the channel opened" % self.process.returncode)
            try:
                with open(self.port_file) as f:
                    text = f.read().strip()
                return int(text) if text else None
            except (OSError, ValueError):
                return None
        number = wait_for(port, timeout, what="the automation port file")
        self.socket = socket.create_connection(("127.0.0.1", number), timeout=20)
        self.reader = self.socket.makefile("rb")

    def request(self, *fields):
        if self.socket is None:
            self.connect()
        self.socket.sendall(("\t".join(escape(f) for f in fields) + "\n").encode("utf-8"))
        status = self.reader.readline().decode("utf-8").rstrip("\r\n")
        lines = []
        while True:
            line = self.reader.readline()
            if not line:
                raise AutomationError("the channel closed")
            line = line.decode("utf-8").rstrip("\r\n")
            if line == "":
                break
            lines.append(line)
        if status != "OK":
            raise AutomationError(status)
        return lines

    # -- requests --
    def windows(self):
        """{class name: (handle, title, visible, (left, top, right, bottom))} of the process's skinned windows."""
        found = {}
        for line in self.request("windows"):
            fields = [unescape(f) for f in line.split("\t")]
            found[fields[1]] = (fields[0], fields[2], fields[3] == "1", tuple(int(v) for v in fields[4].split(",")))
        return found

    def control_list(self, window):
        """Every named control in tree order; rows of a list repeat the names of their parts."""
        return [Control([unescape(f) for f in line.split("\t")]) for line in self.request("controls", window)]

    def controls(self, window):
        """{name: control}; of several controls with one name the last in tree order."""
        return {c.name: c for c in self.control_list(window)}

    def control(self, window, name):
        return self.controls(window)[name]

    def rows(self, window, name):
        """The rows of a list: for each, its text and {part name: text} of the row's named parts."""
        rows = []
        for line in self.request("rows", window, name):
            fields = [unescape(f) for f in line.split("\t")]
            rows.append((fields[1], dict(zip(fields[2::2], fields[3::2]))))
        return rows

    def click(self, window, name):
        self.when_laid_out("click", window, name)

    def when_laid_out(self, *fields):
        """Sends an input request for a control, again while its window has been shown but not laid out."""
        def sent():
            try:
                self.request(*fields)
                return True
            except AutomationError as error:
                if "no area yet" not in str(error):
                    raise
                return False
        wait_for(sent, 10, what="the control to be laid out")

    def select(self, window, name, row):
        self.when_laid_out("select", window, name, str(row))

    def menu_items(self):
        """The items of the popup menu the client shows now (its tray menu); empty when it shows none."""
        try:
            return [unescape(line) for line in self.request("menu")]
        except AutomationError:
            return []

    def choose(self, item):
        """A real click on an item of the shown popup menu."""
        self.request("choose", item)

    def type(self, window, name, text):
        self.when_laid_out("type", window, name, text)

    def handle(self, window):
        return self.windows()[window][0]

    def screenshot(self, window, name):
        folder = ENV.get("KAVO_SCREENSHOT_DIR", os.path.join(self.folder.path, "screenshots"))
        os.makedirs(folder, exist_ok=True)
        path = os.path.join(folder, name + ".png")
        self.request("screenshot", window, windows_path(path))
        return path

    # -- waiting --
    def wait_window(self, class_name, timeout=40.0):
        seen = {}

        def shown():
            if self.process.poll() is not None:
                raise AutomationError("kavo.exe ended with %s while waiting for %s" % (self.process.returncode,
                                                                                      class_name))
            try:
                seen["windows"] = self.windows()
            except (AutomationError, OSError) as error:
                seen["windows"] = error
            entry = seen["windows"].get(class_name) if isinstance(seen["windows"], dict) else None
            return entry if entry and entry[2] else None
        try:
            return wait_for(shown, timeout, what="a visible " + class_name + " window")
        except TimeoutError as error:
            raise TimeoutError("%s; the client showed %s" % (error, self.describe(seen.get("windows")))) from None

    def describe(self, windows):
        """What the client showed, for a failure message: its windows and the texts of their controls."""
        if not isinstance(windows, dict):
            return repr(windows)
        parts = []
        for name, (_, title, visible, _) in windows.items():
            try:
                texts = [c.name + "=" + c.text for c in self.control_list(name) if c.text]
            except (AutomationError, OSError):
                texts = []
            parts.append("%s (%r, %s): %s" % (name, title, "visible" if visible else "hidden", "; ".join(texts)))
        return (" | ".join(parts) or "no window")[:3000]

    def wait_text(self, window, name, expected, timeout=30.0):
        return wait_for(lambda: self.control(window, name).text == expected, timeout,
                        what="%s to read %r" % (name, expected))

    def wait_gone(self, class_name, timeout=20.0):
        return wait_for(lambda: class_name not in self.windows(), timeout, what="the " + class_name + " window to close")

    def wait_exit(self, timeout=30.0):
        try:
            return self.process.wait(timeout)
        except subprocess.TimeoutExpired:
            raise TimeoutError("kavo.exe did not end")

    def close(self):
        if self.socket is not None:
            self.socket.close()
            self.socket = None
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait(10)


# kavo.exe loads the remote-access double beside it instead of Wine's own library.
RAS_DOUBLE_ENVIRONMENT = {"WINEDLLOVERRIDES": "rasapi32=n,b"}


def run_in_wine(arguments, timeout=60, environment=None):
    """Runs a Windows program (or a Wine built-in such as reg) in the tests' prefix; its exit code and
    standard output (UTF-8 expected)."""
    env = dict(ENV)
    env.update(environment or {})
    result = subprocess.run([ENV["KAVO_WINE_RUN"]] + list(arguments), env=env, stdin=subprocess.DEVNULL,
                            stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, timeout=timeout)
    return result.returncode, result.stdout.decode("utf-8", "replace")


class DialogTool:
    """dialog_tool.exe: message boxes, clicks by position and the forced end of kavo.exe."""

    def __init__(self):
        self.program = os.path.join(ENV["KAVO_WIN_BIN"], "dialog_tool.exe")

    def run(self, *arguments, environment=None):
        code, output = run_in_wine([self.program] + list(arguments), environment=environment)
        if code != 0:
            raise RuntimeError("dialog_tool %s failed with %d" % (" ".join(arguments), code))
        return output

    def boxes(self):
        """[(handle, caption, text)] of kavo.exe's visible message boxes."""
        return [tuple(line.split("\t")) for line in self.run("boxes", "kavo.exe").splitlines() if line]

    def wait_box(self, timeout=20.0):
        return wait_for(lambda: (self.boxes() or [None])[0], timeout, interval=0.3, what="a message box")

    def press(self, handle, button=1):
        self.run("press", handle, str(button))

    def screenshot(self, handle, name):
        """A screenshot of any window of the prefix (a message box, say) into the screenshot folder."""
        folder = ENV.get("KAVO_SCREENSHOT_DIR")
        self.run("shot", handle, name, environment={"KAVO_SCREENSHOT_DIR": windows_path(folder)} if folder else None)

    def click_at(self, handle, x, y):
        self.run("click", handle, str(x), str(y))

    def post(self, handle, message, wparam=0, lparam=0):
        self.run("post", handle, str(message), str(wparam), str(lparam))

    def kill(self, program):
        """Ends every process of that name at once, as taskkill /F does; how many ended."""
        return int(self.run("kill", program).strip() or 0)

    def count(self, program):
        """How many processes of that name run."""
        return int(self.run("count", program).strip() or 0)


INTERNET_SETTINGS = r"HKCU\Software\Microsoft\Windows\CurrentVersion\Internet Settings"


PROXY_VALUES = {"ProxyEnable": "REG_DWORD", "ProxyServer": "REG_SZ", "AutoConfigURL": "REG_SZ"}


def read_proxy_settings():
    """{value name: data} of the proxy values that exist, as `reg query` shows them (ProxyEnable "0x1")."""
    values = {}
    for name in PROXY_VALUES:
        code, output = run_in_wine(["reg", "query", INTERNET_SETTINGS, "/v", name])
        for line in output.splitlines():
            fields = line.split(None, 2)
            if code == 0 and len(fields) >= 2 and fields[0] == name:
                values[name] = fields[2].strip() if len(fields) == 3 else ""
    return values


def write_proxy_settings(values):
    """Sets the given proxy values (data as read_proxy_settings gives it) and deletes the others."""
    for name, kind in PROXY_VALUES.items():
        if name in values:
            run_in_wine(["reg", "add", INTERNET_SETTINGS, "/v", name, "/t", kind, "/d", values[name], "/f"])
        else:
            run_in_wine(["reg", "delete", INTERNET_SETTINGS, "/v", name, "/f"])


LOGIN = "kavo_login"
MAIN = "kavo_main"
SETTINGS = "kavo_setting"


def wine(*arguments):
    """Runs a Wine program (reg, taskkill, ...) in the tests' prefix; answers its exit code and output."""
    result = subprocess.run([ENV["KAVO_WINE_RUN"]] + list(arguments), capture_output=True, stdin=subprocess.DEVNULL,
                            timeout=120)
    return result.returncode, result.stdout.decode("gbk", "replace")  # the console writes the ANSI code page


RUN_KEY = r"HKLM\Software\Microsoft\Windows\CurrentVersion\Run"
RUN_VALUE = "zelsoft-newmorvex"  # the client's start-with-Windows entry


def run_entry():
    """The client's start-with-Windows command in the prefix, or None."""
    code, output = wine("reg", "query", RUN_KEY, "/v", RUN_VALUE)
    if code != 0:
        return None
    for line in output.splitlines():
        if RUN_VALUE in line and "REG_SZ" in line:
            return line.split("REG_SZ", 1)[1].strip()
    return None


def save_screen(name):
    """Saves the whole display (message boxes are not skinned windows the channel can photograph)."""
    folder = ENV.get("KAVO_SCREENSHOT_DIR", tempfile.gettempdir())
    os.makedirs(folder, exist_ok=True)
    path = os.path.join(folder, name + ".png")
    subprocess.run(["import", "-display", ENV.get("KAVO_TEST_DISPLAY", ":91"), "-window", "root", path], check=True,
                   timeout=60)
    return path


WINE_BROWSER_KEY = r"HKCU\Software\Wine\WineBrowser"


class WebPageRecorder:
    """Stands in for the system's browser: Wine opens web addresses through the programs its WineBrowser
    key names, and this one is a script that writes each address it is given to a file."""

    def __init__(self, folder):
        self.pages = os.path.join(folder, "opened_pages.txt")
        self.script = os.path.join(folder, "browser.sh")
        with open(self.script, "w") as f:
            f.write('#!/bin/sh\nprintf \'%%s\\n\' "$@" >> \'%s\'\n' % self.pages)
        os.chmod(self.script, 0o755)
        wine("reg", "add", WINE_BROWSER_KEY, "/v", "Browsers", "/d", self.script, "/f")

    def opened(self):
        if not os.path.exists(self.pages):
            return []
        with open(self.pages) as f:
            return [line.rstrip("\n") for line in f if line.strip()]

    def wait_for_page(self, count):
        """The address of the count-th page opened (from 1)."""
        return wait_for(lambda: self.opened()[count - 1] if len(self.opened()) >= count else None,
                        what="web page %d to be opened" % count)

    def close(self):
        wine("reg", "delete", WINE_BROWSER_KEY, "/v", "Browsers", "/f")


class Scenario:
    """A scratch folder with a running service and a prepared client folder."""

    leftovers_ended = False

    def __init__(self):
        if not Scenario.leftovers_ended:
            # A kavo.exe that outlived an earlier test program would hold the single-instance mutex, and
            # every client started here would end at once as a second start.
            Scenario.leftovers_ended = True
            DialogTool().kill("kavo.exe")
        self.root = tempfile.mkdtemp(prefix="kavo-client-e2e-")
        self.service = Service(self.root)
        self.folder = ClientFolder(self.root)
        self.clients = []
        self.browser = None

    def record_web_pages(self):
        """From now on the pages the client opens are recorded instead of shown."""
        self.browser = WebPageRecorder(self.root)
        return self.browser

    def settings(self, **values):
        """Writes config.ini: the service's port plus the given settings."""
        base = {"login_port": str(self.service.port)}
        base.update(values)
        self.folder.write_settings(base)

    def start_client(self, environment=None):
        client = Client(self.folder, self.service.port, environment)
        self.clients.append(client)
        return client

    def close(self):
        for client in self.clients:
            client.close()
        if self.browser:
            self.browser.close()
        self.service.stop()
        shutil.rmtree(self.root, ignore_errors=True)
