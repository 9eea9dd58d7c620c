"""make run's second half: starts the reference service with its demo data, prepares a fresh client folder
under build/run pointed at it and starts kavo.exe under Wine.

  run_client.py display   kavo.exe on the current display; ends when the client ends
  run_client.py headless  kavo.exe on the harness's Xvfb: logs in with the demo account through the
                          automation channel, saves screenshots of each window and says where they are

The environment names the pieces as for the end-to-end tests (KAVO_WIN_BIN, KAVO_SKIN_ARCHIVE,
KAVO_HOST_SERVER, KAVO_WINE_RUN)."""
import os
import shutil
import socket
import subprocess
import sys
import threading

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.dont_write_bytecode = True  # keep the source tree free of caches
sys.path.insert(0, os.path.join(ROOT, "tests", "e2e", "client"))
from kavo_e2e import (LOGIN, MAIN, RAS_DOUBLE_ENVIRONMENT, SETTINGS, Client, ClientFolder, Service,  # noqa: E402
                      saved_password)

RUN = os.path.join(ROOT, "build", "run")


def answer_latency_probes():
    """The demo nodes live on 127.0.0.1; the client measures latency by connecting to port 1723 there. A
    listener that accepts and closes lets the node list show real figures instead of "超时"."""
    try:
        listener = socket.create_server(("127.0.0.1", 1723))
    except OSError:
        return  # taken: the list then shows what that port's owner answers

    def serve():
        while True:
            connection, _ = listener.accept()
            connection.close()
    threading.Thread(target=serve, daemon=True).start()


def prepare():
    shutil.rmtree(RUN, ignore_errors=True)
    os.makedirs(RUN)
    service = Service(RUN)
    folder = ClientFolder(RUN)
    for program in ("certutil.exe", "tapinstall.exe"):
        shutil.copy(os.path.join(os.environ["KAVO_WIN_BIN"], program), folder.path)
    # Wine has no dialer: the remote-access double lets the demo connect in the system VPN modes too.
    folder.add_ras_double("connect")
    # Mode 5 runs our own Shadowsocks helper, not the test double the harness puts there.
    shutil.copy(os.path.join(os.environ["KAVO_WIN_BIN"], "ssmode", "sshelp.exe"),
                os.path.join(folder.path, "ssmode", "sshelp.exe"))
    real_updater = os.path.join(os.environ["KAVO_WIN_BIN"], "zelupdate.exe")
    if os.path.exists(real_updater):
        shutil.copy(real_updater, folder.path)
    settings = {"login_port": str(service.port)}
    return service, folder, settings


def run_on_display(service, folder, settings):
    folder.write_settings(settings)
    env = dict(os.environ, **RAS_DOUBLE_ENVIRONMENT)
    print("Service: %s (demo account demo / kavo123)" % service.base_address())
    print("Client folder: %s" % folder.path)
    subprocess.run(os.environ["KAVO_WINE"].split() + [os.path.join(folder.path, "kavo.exe")], env=env,
                   cwd=folder.path)


def run_headless(service, folder, settings):
    settings.update(login_username="demo", login_userpwd=saved_password("kavo123"))
    folder.write_settings(settings)
    os.environ["KAVO_SCREENSHOT_DIR"] = os.path.join(RUN, "screenshots")
    client = Client(folder, service.port, environment=RAS_DOUBLE_ENVIRONMENT)
    try:
        client.wait_window(LOGIN)
        client.wait_text(LOGIN, "tips", service.api("softinfo", "")["msg"])
        shots = [client.screenshot(LOGIN, "login")]
        client.click(LOGIN, "login_btn")
        client.wait_window(MAIN)
        shots.append(client.screenshot(MAIN, "main"))
        client.click(MAIN, "settingBtn")
        client.wait_window(SETTINGS)
        shots.append(client.screenshot(SETTINGS, "settings"))
        client.click(SETTINGS, "closebtn")
        client.wait_gone(SETTINGS)
        print("Logged in as demo. Screenshots:")
        for shot in shots:
            print("  " + shot)
        client.click(MAIN, "closebtn")
        client.wait_exit()
    finally:
        client.close()


def main():
    service, folder, settings = prepare()
    answer_latency_probes()
    try:
        if sys.argv[1:] == ["display"]:
            run_on_display(service, folder, settings)
        else:
            run_headless(service, folder, settings)
    finally:
        service.stop()


if __name__ == "__main__":
    main()
