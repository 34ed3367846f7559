# SPDX-License-Identifier: GPL-3.0-or-later
# The options of the build folder build/, which the run command and the test
# command share: warnings as errors and the benchmarks, as the tests want.
# shellcheck disable=SC2034
NORMAL_BUILD="-DCMAKE_BUILD_TYPE=RelWithDebInfo -DTESSAVUE_WERROR=ON -DTESSAVUE_BENCH=ON"
