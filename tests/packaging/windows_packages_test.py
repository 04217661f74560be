#!/usr/bin/env python3
"""Makes the Windows packages of the MinGW build as a release would, signed
with a certificate made here (the signing step of
cmake/package_signing.cmake), and checks them:
- the installer and the programs in the zip carry signatures that
  osslsigncode verifies against that certificate;
- the Scoop manifest names the zip just made, its version, SHA-256, folder
  and programs, and keeps the settings file; the winget manifests name the
  installer just made, its version and SHA-256, a per-user NSIS installer.
It also makes the installer of the next version, unsigned, for the
installer test (windows_installer_test.py) to install over the first.
  windows_packages_test.py CPACK CPACK_CONFIG WORK_FOLDER VERSION
"""

import hashlib
import json
import os
import re
import shutil
import subprocess
import sys
import zipfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from desktop_program import check, failures, finish, run  # noqa: E402



def sha256(path):
    with open(path, "rb") as file:
        return hashlib.sha256(file.read()).hexdigest()


def next_version(version):
    parts = [int(part) for part in version.split(".")]
    parts[-1] += 1
    return ".".join(str(part) for part in parts)


def make_certificate(work):
    certificate = os.path.join(work, "signing.pem")
    key = os.path.join(work, "signing.key")
    status, text = run("openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "2",
                       "-subj", "/CN=Tallyvon test signing", "-addext",
                       "extendedKeyUsage=codeSigning", "-keyout", key, "-out", certificate)
    if status != 0:
        raise SystemExit(f"openssl could not make a certificate:\n{text}")
    return certificate, key


def verified(path, certificate):
    status, text = run("osslsigncode", "verify", "-CAfile", certificate, "-in", path)
    return status == 0 and "Signature verification: ok" in text, text


def yaml_fields(path):
    """The "Key: value" lines of a manifest, leading "- " and blanks gone."""
    fields = {}
    with open(path, encoding="utf-8") as file:
        for line in file:
            match = re.match(r"^[ -]*([A-Za-z0-9]+): (.+)$", line.rstrip("\n"))
            if match:
                fields[match.group(1)] = match.group(2)
    return fields


def check_signatures(folder, zip_path, installer, certificate):
    ok, text = verified(installer, certificate)
    check(ok, f"the installer's signature verifies\n{text if not ok else ''}")
    with zipfile.ZipFile(zip_path) as archive:
        for name in archive.namelist():
            if name.endswith(".exe"):
                program = os.path.join(folder, "unpacked", os.path.basename(name))
                os.makedirs(os.path.dirname(program), exist_ok=True)
                with open(program, "wb") as file:
                    file.write(archive.read(name))
                ok, text = verified(program, certificate)
                check(ok, f"{name} in the zip: its signature verifies\n{text if not ok else ''}")


def check_scoop(folder, zip_path, version):
    with open(os.path.join(folder, "manifests/scoop/tallyvon.json"), encoding="utf-8") as file:
        manifest = json.load(file)
    package = manifest["architecture"]["64bit"]
    name = os.path.basename(zip_path)
    check(manifest["version"] == version, f"Scoop: version {version}")
    check(package["url"].endswith(f"/{version}/{name}"), f"Scoop: the url names {name}")
    check(package["hash"] == sha256(zip_path), "Scoop: the hash is the zip's SHA-256")
    with zipfile.ZipFile(zip_path) as archive:
        entries = set(archive.namelist())
    for program in manifest["bin"]:
        check(f"{package['extract_dir']}/{program}" in entries,
              f"Scoop: {package['extract_dir']}/{program} is in the zip")
    check(sorted(manifest["bin"]) == ["tallyvon-eval.exe", "tallyvon.exe"],
          "Scoop: both programs on the PATH")
    check(manifest["persist"] == "tallyvon.ini", "Scoop: the settings file persists")


def check_winget(folder, installer, version):
    manifests = os.path.join(folder, "manifests/winget")
    names = sorted(os.listdir(manifests))
    check(names == ["Tallyvon.Tallyvon.installer.yaml", "Tallyvon.Tallyvon.locale.en-US.yaml",
                    "Tallyvon.Tallyvon.yaml"], f"winget: the three manifests {names}")
    every = [yaml_fields(os.path.join(manifests, name)) for name in names]
    check(all(f.get("PackageVersion") == version for f in every), f"winget: version {version}")
    check(len({f.get("PackageIdentifier") for f in every}) == 1, "winget: one identifier")
    check(len({f.get("ManifestVersion") for f in every}) == 1, "winget: one manifest version")
    fields = yaml_fields(os.path.join(manifests, "Tallyvon.Tallyvon.installer.yaml"))
    name = os.path.basename(installer)
    check(fields.get("InstallerUrl", "").endswith(f"/{version}/{name}"),
          f"winget: the InstallerUrl names {name}")
    check(fields.get("InstallerSha256") == sha256(installer).upper(),
          "winget: InstallerSha256 is the installer's")
    check(fields.get("InstallerType") == "nullsoft" and fields.get("Scope") == "user",
          "winget: a per-user nullsoft installer")


def cpack(cpack_command, config, folder, generators, *definitions):
    command = [cpack_command, "-G", generators, "--config", config, "-B", folder]
    for definition in definitions:
        command += ["-D", definition]
    status, text = run(*command)
    if status != 0:
        raise SystemExit(f"cpack failed:\n{text}")
    return text


def main():
    cpack_command, config, work, version = sys.argv[1:5]
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)
    certificate, key = make_certificate(work)

    current = os.path.join(work, "current")
    cpack(cpack_command, config, current, "ZIP;NSIS",
          f"CPACK_TALLYVON_SIGNING_CERTIFICATE={certificate}", f"CPACK_TALLYVON_SIGNING_KEY={key}")
    zip_path = os.path.join(current, f"tallyvon-{version}-windows-x86_64.zip")
    installer = os.path.join(current, f"tallyvon-{version}-windows-x86_64-setup.exe")
    for path in (zip_path, installer):
        check(os.path.isfile(path), f"made {os.path.basename(path)}")
    if failures:
        return 1
    print(f"{os.path.basename(zip_path)}: {os.path.getsize(zip_path)} bytes, "
          f"{os.path.basename(installer)}: {os.path.getsize(installer)} bytes")
    check_signatures(current, zip_path, installer, certificate)
    check_scoop(current, zip_path, version)
    check_winget(current, installer, version)

    newer = next_version(version)
    cpack(cpack_command, config, os.path.join(work, "next"), "NSIS", f"CPACK_PACKAGE_VERSION={newer}")
    check(os.path.isfile(os.path.join(work, "next", f"tallyvon-{newer}-windows-x86_64-setup.exe")),
          f"made the installer of {newer}")
    print(f"{'FAILED' if failures else 'passed'}: the Windows packages, {len(failures)} failures")
    return 1 if failures else 0


if __name__ == "__main__":
    finish(main)
