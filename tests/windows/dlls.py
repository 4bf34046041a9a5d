"""The Windows program needs no DLL but Windows' own: a teacher copies the one .exe to a PC.

    python3 -m tests.windows.dlls PROGRAM.exe
"""
import re
import subprocess
import sys

import tests

# DLLs that every Windows 10 and 11 installation has in its system folder.
WINDOWS = {
    "advapi32.dll", "comdlg32.dll", "d3d9.dll", "d3d11.dll", "dwmapi.dll", "dxgi.dll", "gdi32.dll",
    "imm32.dll", "kernel32.dll", "msvcrt.dll", "netapi32.dll", "ole32.dll", "oleaut32.dll",
    "setupapi.dll", "shell32.dll", "shlwapi.dll", "user32.dll", "userenv.dll", "uxtheme.dll",
    "version.dll", "winmm.dll", "ws2_32.dll", "wtsapi32.dll", "authz.dll", "mpr.dll",
    "shcore.dll", "dwrite.dll", "crypt32.dll", "bcrypt.dll", "ntdll.dll", "comctl32.dll",
    "cfgmgr32.dll", "wininet.dll", "secur32.dll", "iphlpapi.dll", "rpcrt4.dll", "oleacc.dll",
    "uiautomationcore.dll", "propsys.dll",
}


def main(programm):
    ausgabe = subprocess.run(["x86_64-w64-mingw32-objdump", "-p", programm], check=True,
                             capture_output=True, text=True).stdout
    dlls = sorted(set(re.findall(r"DLL Name: (\S+)", ausgabe)), key=str.lower)
    print("imports:", " ".join(dlls))
    # API sets (api-ms-win-…) are names that Windows 10 and 11 resolve to their own DLLs.
    fremd = [d for d in dlls if d.lower() not in WINDOWS and not d.lower().startswith("api-ms-win-")]
    if not dlls or fremd:
        sys.exit(f'FAIL: DLLs that are not part of Windows: {fremd or "none read"}')
    print("only Windows' own DLLs")


if __name__ == "__main__":
    optionen = tests.argumentparser(description="Checks that the Windows program needs no DLL but Windows' own.")
    optionen.add_argument("programm", metavar="PROGRAM.exe")
    main(optionen.parse_args().programm)
