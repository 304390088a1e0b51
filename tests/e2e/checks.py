"""Waiting and assertions, shared by every part of the harness.

Every wait polls with a short sleep and ends at a deadline, so a broken program
fails a test quickly instead of hanging it."""

import time

__all__ = ["POLL_SECONDS", "DEFAULT_TIMEOUT", "START_TIMEOUT", "COMMAND_TIMEOUT",
           "TestFailure", "wait_until", "check", "eq", "near"]

POLL_SECONDS = 0.02
DEFAULT_TIMEOUT = 10.0
# Start-up includes loading the accessibility bridge and, in sanitizer builds,
# a slower program: give it more room than an ordinary wait.
START_TIMEOUT = 30.0
COMMAND_TIMEOUT = 10.0


class TestFailure(AssertionError):
    pass


def wait_until(predicate, timeout=DEFAULT_TIMEOUT, what="condition"):
    """Polls predicate until it returns something true and returns that value."""
    deadline = time.monotonic() + timeout
    while True:
        value = predicate()
        if value:
            return value
        if time.monotonic() >= deadline:
            raise TestFailure(f"timed out after {timeout:g}s waiting for {what}")
        time.sleep(POLL_SECONDS)


def check(condition, message="check failed"):
    if not condition:
        raise TestFailure(message)


def eq(actual, expected, what="value"):
    if actual != expected:
        raise TestFailure(f"{what}: expected {expected!r}, got {actual!r}")


def near(actual, expected, tolerance, what="value"):
    if abs(actual - expected) > tolerance:
        raise TestFailure(f"{what}: expected {expected!r} +-{tolerance}, got {actual!r}")
