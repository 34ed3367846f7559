#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian packages from a clean clone of the repository as a normal
# user, as Debian's build daemons do (running the test suite in the build),
# and checks them and the source package with lintian: no error, no warning
# and nothing pedantic. Then, with the packages installed (their files laid
# over /usr in a mount namespace of its own, so the machine is left as it
# was), runs the package's autopkgtests and builds the package once more.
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

# The packages as installed: their files over /usr, seen only inside the
# namespace. Needs root (CI) or unprivileged user namespaces.
mkdir "$work/installed"
for deb in ./tessavue_*.deb ./tessavue-data_*.deb; do
    dpkg-deb -x "$deb" "$work/installed"
done
unshare_as=(unshare -m --propagation private)
if [ "$(id -u)" -ne 0 ]; then
    unshare_as=(unshare -r -m --propagation private)
fi
if ! "${unshare_as[@]}" mount -t overlay overlay -o "lowerdir=$work/installed/usr:/usr" /usr 2>/dev/null; then
    echo "SKIP: no mount namespace here to lay the packages over /usr"
    exit 0
fi
git clone -q "$source_dir" "$work/again"
[ "$(id -u)" -eq 0 ] && chown -R nobody "$work/again"
mkdir -m 777 "$work/autopkgtest"
# Inside a user namespace a normal user is root, there only to lay the
# packages over /usr: the builds and tests then run in a namespace of their
# own as that user again, without root's powers, as they run outside.
"${unshare_as[@]}" env work="$work" outer_uid="$(id -u)" outer_gid="$(id -g)" bash -euo pipefail -c '
    mount -t overlay overlay -o "lowerdir=$work/installed/usr:/usr" /usr
    test -f /usr/share/tessavue/cclib.16
    if [ "$outer_uid" -eq 0 ]; then
        as_builder=(runuser -u nobody --)
    else
        as_builder=(unshare --user --map-user="$outer_uid" --map-group="$outer_gid" --)
    fi
    for test in render-encodings viewer-starts; do
        mkdir -m 777 "$work/autopkgtest/$test"
        "${as_builder[@]}" env AUTOPKGTEST_TMP="$work/autopkgtest/$test" HOME="$work"             "$work/again/debian/tests/$test"
        echo "autopkgtest $test passed"
    done
    cd "$work/again"
    "${as_builder[@]}" env HOME="$work" DEB_BUILD_OPTIONS="parallel=$(nproc)"         dpkg-buildpackage -us -uc -b >"$work/again.log" 2>&1 || {
        tail -n 80 "$work/again.log"
        exit 1
    }
    grep -E "tests passed|tests failed" "$work/again.log"
'
echo "package built again with itself installed"
