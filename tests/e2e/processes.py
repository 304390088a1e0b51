"""The programs under test as processes: starting them with an environment of
the test's, stopping them, reading their output, and failing on the faults
their stderr reports (in their toolkit's warning format, or a sanitizer's).
Also the watchdog that ends a test stuck where Python cannot interrupt it."""

import collections
import faulthandler
import os
import re
import signal
import subprocess
import sys
import threading
import time

from checks import DEFAULT_TIMEOUT, START_TIMEOUT, TestFailure, eq
import toolkits

__all__ = ["TEST_WATCHDOG_SECONDS", "SANITIZER_FAULTS", "stderr_faults", "watchdog", "stop",
           "Process", "Finished", "run_to_end"]

# A test stuck inside native code (a bus call that never returns) cannot be
# interrupted from Python: after this long the process prints where it hangs
# and exits.
TEST_WATCHDOG_SECONDS = 120

# The reports of the sanitizers, whatever the toolkit.
SANITIZER_FAULTS = r"ERROR: (Address|Leak|Undefined)Sanitizer|runtime error:"


def _fault_pattern(toolkit):
    rows = [toolkit] if toolkit is not None else toolkits.TOOLKITS.values()
    formats = dict.fromkeys(row["warnings"] for row in rows)
    return re.compile("|".join([*formats, SANITIZER_FAULTS]))


def stderr_faults(text, allow=(), toolkit=None):
    """The lines of a program's stderr that report a fault, but for those a
    pattern in allow matches. A fault is a warning or critical in the
    toolkit's format (None: in any toolkit's) or a sanitizer report."""
    faults = _fault_pattern(toolkit)
    allow = [re.compile(p) if isinstance(p, str) else p for p in allow]
    return [line for line in text.splitlines()
            if faults.search(line) and not any(p.search(line) for p in allow)]


def watchdog(test):
    """Ends the whole process with a traceback if the test is still running
    after TEST_WATCHDOG_SECONDS."""
    faulthandler.dump_traceback_later(TEST_WATCHDOG_SECONDS, exit=True)
    test.addCleanup(faulthandler.cancel_dump_traceback_later)


def stop(process):
    """Ends a process that still runs: politely, then by force."""
    if process is None or process.poll() is not None:
        return
    process.terminate()
    try:
        process.wait(timeout=5)
    except subprocess.TimeoutExpired:
        process.kill()
        process.wait(timeout=5)


def _environment(env):
    """This process's environment with env on top (None: unset)."""
    full = dict(os.environ)
    full.update(env or {})
    return {k: v for k, v in full.items() if v is not None}


class Process:
    """A program running while a test watches it.

    Use as a context manager. env holds variables to set on top of this
    process's (None: unset). Leaving the block stops the program if it still
    runs and fails if its stderr holds a warning or critical in its toolkit's
    format or a sanitizer report (unless a pattern in allow_stderr matches
    that line). With stdout_closed its standard output is a pipe nobody
    reads, as after `| true`.
    """

    def __init__(self, binary, args=(), env=None, allow_stderr=(), toolkit=None, stdout_closed=False):
        self.binary = binary
        self.args = list(args)
        self.extra_env = dict(env or {})
        self.allow_stderr = [re.compile(p) for p in allow_stderr]
        self.toolkit = toolkit
        self.stdout_closed = stdout_closed
        self.process = None
        self._out = []
        self._err = []
        self._readers = []

    def __enter__(self):
        if self.stdout_closed:
            read_end, stdout = os.pipe()
            os.close(read_end)
        else:
            stdout = subprocess.PIPE
        self.process = subprocess.Popen(
            [self.binary, *self.args], env=_environment(self.extra_env), stdin=subprocess.DEVNULL,
            stdout=stdout, stderr=subprocess.PIPE)
        if self.stdout_closed:
            os.close(stdout)
        self._readers = [self._reader(self.process.stderr, self._err)]
        if not self.stdout_closed:
            self._readers.append(self._reader(self.process.stdout, self._out))
        return self

    def __exit__(self, exc_type, exc, tb):
        stop(self.process)
        for reader in self._readers:
            reader.join(timeout=5)
        faults = self.stderr_faults()
        if exc_type is None and faults:
            raise TestFailure("program reported on stderr:\n" + "\n".join(faults))
        if exc_type is not None and self.stderr.strip():
            sys.stdout.write("--- program stderr ---\n" + self.stderr + "----------------------\n")
        return False

    @staticmethod
    def _reader(stream, sink):
        def pump():
            for line in iter(stream.readline, b""):
                sink.append(line.decode("utf-8", "replace"))
            stream.close()
        thread = threading.Thread(target=pump, daemon=True)
        thread.start()
        return thread

    @property
    def pid(self):
        return self.process.pid

    @property
    def stdout(self):
        return "".join(self._out)

    @property
    def stderr(self):
        return "".join(self._err)

    def stderr_faults(self):
        return stderr_faults(self.stderr, self.allow_stderr, self.toolkit)

    def running(self):
        return self.process is not None and self.process.poll() is None

    def wait_exit(self, timeout=DEFAULT_TIMEOUT):
        """Waits for the program to end and returns its exit status
        (negative: killed by that signal)."""
        try:
            status = self.process.wait(timeout=timeout)
        except subprocess.TimeoutExpired:
            raise TestFailure(f"program still running after {timeout:g}s") from None
        # The program has ended, but its last lines may still be in the
        # pipes: what it wrote is only whole once the readers reach the end.
        for reader in self._readers:
            reader.join(timeout=5)
        return status

    def expect_exit(self, status=0, timeout=DEFAULT_TIMEOUT):
        eq(self.wait_exit(timeout), status, "exit status")

    def signal(self, signum=signal.SIGTERM):
        self.process.send_signal(signum)

    def fail_if_ended(self, what):
        if not self.running():
            raise TestFailure(f"program ended with status {self.process.returncode} "
                              f"before showing {what}; stderr:\n{self.stderr}")


Finished = collections.namedtuple("Finished", "status stdout stderr seconds")


def run_to_end(binary, args, env=None, timeout=START_TIMEOUT, stdin=None):
    """Runs a program to its end with stdin (bytes; None: no input). env
    holds variables to set on top of this process's (None: unset)."""
    started = time.monotonic()
    done = subprocess.run([binary, *args], env=_environment(env), capture_output=True, timeout=timeout,
                          **({"stdin": subprocess.DEVNULL} if stdin is None else {"input": stdin}))
    return Finished(done.returncode, done.stdout.decode("utf-8", "replace"),
                    done.stderr.decode("utf-8", "replace"), time.monotonic() - started)
