"""Shared by the scripts that draw charts: loads matplotlib for drawing into files (no window), with
a message naming the Debian package when it is missing."""

import os
import subprocess
import sys

PACKAGE = "python3-matplotlib"
SYSTEM_PYTHON = "/usr/bin/python3"
# Set on the re-run under the system interpreter, so a failure there is reported, not retried.
RERUN_MARK = "RAGDOLL_DUEL_PLOTTING_RERUN"


def _system_python_has_matplotlib():
    if os.environ.get(RERUN_MARK) or not os.path.exists(SYSTEM_PYTHON):
        return False
    if os.path.realpath(sys.executable) == os.path.realpath(SYSTEM_PYTHON):
        return False
    probe = subprocess.run([SYSTEM_PYTHON, "-c", "import matplotlib"], capture_output=True)
    return probe.returncode == 0


def load_pyplot(tool):
    """Returns matplotlib.pyplot on the file-only backend, or exits with status 2 naming the package.
    Call it before any long work, so a missing package is reported at once."""
    try:
        import matplotlib
    except ImportError:
        # Debian's package installs for the system interpreter; a python3 found first on PATH (a
        # pyenv or a virtual environment) does not see it, so the script runs again under it.
        if _system_python_has_matplotlib():
            sys.stdout.flush()
            os.environ[RERUN_MARK] = "1"
            script = os.path.abspath(sys.argv[0])
            os.execv(SYSTEM_PYTHON, [SYSTEM_PYTHON, script] + sys.argv[1:])
        print(f"{tool}: drawing charts needs matplotlib, which is not installed for {sys.executable}; "
              f"install the Debian package {PACKAGE} (scripts/install-deps does)", file=sys.stderr)
        sys.exit(2)
    matplotlib.use("Agg")
    import matplotlib.pyplot as pyplot
    return pyplot
