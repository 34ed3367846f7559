#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian packages from a clean clone of the repository as a normal
# user, as Debian's build daemons do (running the test suite in the build),
# and checks them and the source package with lintian: no error, no warning
# and nothing pedantic.
#   package_build.sh SOURCE
set -euo pipefail
source_dir="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
chmod 755 "$work"
git clone -q "$source_dir" "$work/tessavue"

as_builder=()
if [ "$(id -u)" -eq 0 ]; then
    chown -R nobody "$work"
    as_builder=(runuser -u nobody --)
fi
# The source package first, from the clean clone, before the build touches
# it (the version control's files left out).
cd "$work"
"${as_builder[@]}" dpkg-source -I -b tessavue >"$work/source.log" 2>&1 || {
    cat "$work/source.log"
    exit 1
}
cd "$work/tessavue"
"${as_builder[@]}" env HOME="$work" DEB_BUILD_OPTIONS="parallel=$(nproc)" \
    dpkg-buildpackage -us -uc -b >"$work/build.log" 2>&1 || {
    tail -n 80 "$work/build.log"
    exit 1
}
# The suite ran inside the build.
grep -E "tests passed|tests failed" "$work/build.log"
cd "$work"
ls ./*.deb
"${as_builder[@]}" env HOME="$work" lintian --pedantic --fail-on error,warning,pedantic --info \
    ./*.changes ./*.dsc
echo "package built and lintian clean"
