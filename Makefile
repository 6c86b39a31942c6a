# The two set-up commands: `make run` and `make test`. Both install what they
# need first (Debian 12, apt-get as root).

BUILD_DIR      ?= build
SANITIZE_DIR   ?= build-sanitize
FUZZ_DIR       ?= build-fuzz
FUZZ_SECONDS   ?= 600
FUZZ_SMOKE_RUNS ?= 4000
# Whether build/ has the test programs too. `make test` runs every test program
# once, in the sanitizer tree; compiling them a second time here (-O2) would
# cost a third of the whole run. MAIN_TESTS=ON builds and runs them here too.
MAIN_TESTS     ?= OFF
JOBS           ?= $(shell nproc)
SAMPLE_LEAGUE  ?= data/samples/england-premier-league-2014.kvl
# A compiler cache (installed by deps; looked up when a tree is configured):
# the two sanitizer trees share most of their objects, and a rebuild after a
# small change is cheap. Paths relative to the project, so that trees and
# clones hit the same entries.
CCACHE          = $(shell command -v ccache 2>/dev/null)
CMAKE_COMMON    = -G Ninja -Wno-dev $(if $(CCACHE),-DCMAKE_CXX_COMPILER_LAUNCHER=$(CCACHE) -DCMAKE_C_COMPILER_LAUNCHER=$(CCACHE))
export CCACHE_BASEDIR ?= $(CURDIR)
export CCACHE_NOHASHDIR ?= 1

export LC_ALL := C
export QT_QPA_PLATFORM ?= offscreen

.PHONY: all deps build run test test-main sanitize-configure test-sanitize test-sanitize-gui \
	test-fuzz fuzz-build \
	bench fuzz format check-format clean install package

all: build

deps:
	@sh scripts/install-deps.sh

# Optimised as shipped, with line tables only (-g1): profilers and backtraces
# still name file and line, and the tree builds faster than with full debug
# information.
$(BUILD_DIR)/build.ninja: | deps
	cmake -S . -B $(BUILD_DIR) $(CMAKE_COMMON) -DKELVORA_WERROR=ON -DKELVORA_TESTS=$(MAIN_TESTS) \
	    '-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -g1 -DNDEBUG' '-DCMAKE_C_FLAGS_RELWITHDEBINFO=-O2 -g1 -DNDEBUG'

build: deps $(BUILD_DIR)/build.ninja
	cmake --build $(BUILD_DIR) -j $(JOBS)

run: build
	@if [ -x $(BUILD_DIR)/src/app/kelvora ]; then \
	    QT_QPA_PLATFORM= $(BUILD_DIR)/src/app/kelvora $(SAMPLE_LEAGUE); \
	else \
	    $(BUILD_DIR)/src/cli/kelvora-cli info $(SAMPLE_LEAGUE); \
	fi

test: check-format test-main test-sanitize test-fuzz

test-main: build
	cd $(BUILD_DIR) && ctest --output-on-failure -j $(JOBS)

# Every test once more under ASan + UBSan (and LeakSanitizer), in one tree:
# the core, the command-line tool, the update server and the desktop program
# are compiled once for all their tests. Qt itself is not instrumented, so only
# our code is checked for bad accesses; leaks are reported wherever they were
# allocated. The packaging and help checks run no code of ours and are left to
# the first tree. (That the core needs no Qt Widgets is checked by the core's
# tests, which link without it, and by the fuzz build, which has none.)
SANITIZE_ENV = ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1

# Configured every time: a tree left by an older checkout may hold other
# options (it once had no GUI). Line tables only (-g1): the sanitizers' reports
# still name file and line, and the tree compiles and links faster than with
# full debug information.
sanitize-configure: deps
	cmake -S . -B $(SANITIZE_DIR) $(CMAKE_COMMON) -DKELVORA_WERROR=ON -DKELVORA_WITH_GUI=ON \
	    -DKELVORA_BENCH=OFF -DKELVORA_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug \
	    -DCMAKE_CXX_FLAGS_DEBUG=-g1 -DCMAKE_C_FLAGS_DEBUG=-g1

test-sanitize: sanitize-configure
	cmake --build $(SANITIZE_DIR) -j $(JOBS)
	cd $(SANITIZE_DIR) && $(SANITIZE_ENV) ctest -E '^(packaging|help)\.' --output-on-failure -j $(JOBS)

# Only the desktop program's GUI tests under the sanitizers (same tree).
test-sanitize-gui: sanitize-configure
	cmake --build $(SANITIZE_DIR) -j $(JOBS) --target kelvora-app-tests
	cd $(SANITIZE_DIR) && $(SANITIZE_ENV) ctest -R '^app\.' --output-on-failure -j $(JOBS)

bench: build
	@for b in $(BUILD_DIR)/bench/*_bench; do echo "== $$b"; $$b; done
	@echo "== $(BUILD_DIR)/bench/update_server_load"; $(BUILD_DIR)/bench/update_server_load

# The readers under libFuzzer, one after the other, FUZZ_SECONDS each (not part
# of `make test`). Each target tests/fuzz/fuzz_<name> starts from its seeds in
# tests/fuzz/corpus-<name>/ and grows its corpus in $(FUZZ_DIR)/corpus-<name>/;
# a crash leaves its input in $(FUZZ_DIR)/crashes/, the other targets still
# run, and make fails at the end.
FUZZ_TARGETS := league_file:league csv_import:csv reference_data:reference
FUZZ_TARGETS += update_answers:update-answers
FUZZ_TARGETS += update_request:request

# The fuzz targets and what they link, nothing else (no Widgets, no settings).
# -O1 with line tables: what libFuzzer needs, and cheaper to compile than -O2.
fuzz-build: deps
	CC=clang CXX=clang++ cmake -S . -B $(FUZZ_DIR) $(CMAKE_COMMON) -DKELVORA_FUZZ=ON \
	    -DKELVORA_WITH_GUI=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	    '-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1 -gline-tables-only -DNDEBUG'
	cmake --build $(FUZZ_DIR) -j $(JOBS) --target $(foreach t,$(FUZZ_TARGETS),fuzz_$(firstword $(subst :, ,$(t))))

# Part of `make test`: every target once over its seeds and the inputs that
# once crashed it (tests/fuzz/crashes/<corpus>-*), then FUZZ_SMOKE_RUNS
# generated inputs from a fixed seed. New inputs go to a scratch corpus, never
# into the seeds.
test-fuzz: fuzz-build
	@failed=""; for t in $(FUZZ_TARGETS); do \
	    name=$${t%%:*}; corpus=$${t##*:}; scratch=$(FUZZ_DIR)/smoke-$$corpus; \
	    echo "== fuzz_$$name: seeds, past crashes, $(FUZZ_SMOKE_RUNS) runs"; \
	    rm -rf $$scratch; mkdir -p $$scratch $(FUZZ_DIR)/crashes; \
	    crashes=$$(ls tests/fuzz/crashes/$$corpus-* 2>/dev/null || true); \
	    if [ -n "$$crashes" ] && ! QT_LOGGING_RULES='*=false' $(FUZZ_DIR)/tests/fuzz/fuzz_$$name \
	        -rss_limit_mb=2048 $$crashes >$(FUZZ_DIR)/smoke-$$name-crashes.log 2>&1; then \
	        tail -40 $(FUZZ_DIR)/smoke-$$name-crashes.log; failed="$$failed fuzz_$$name"; continue; \
	    fi; \
	    QT_LOGGING_RULES='*=false' $(FUZZ_DIR)/tests/fuzz/fuzz_$$name \
	        -runs=$(FUZZ_SMOKE_RUNS) -seed=1 -max_total_time=120 -rss_limit_mb=2048 \
	        -print_final_stats=1 -artifact_prefix=$(FUZZ_DIR)/crashes/$$name- \
	        $$scratch tests/fuzz/corpus-$$corpus >$(FUZZ_DIR)/smoke-$$name.log 2>&1 \
	        || { tail -40 $(FUZZ_DIR)/smoke-$$name.log; failed="$$failed fuzz_$$name"; }; \
	    grep -h '^stat::number_of_executed_units' $(FUZZ_DIR)/smoke-$$name.log || true; \
	done; \
	if [ -n "$$failed" ]; then echo "Failed:$$failed (inputs in $(FUZZ_DIR)/crashes/)"; exit 1; fi

fuzz: fuzz-build
	mkdir -p $(FUZZ_DIR)/crashes
	@failed=""; for t in $(FUZZ_TARGETS); do \
	    name=$${t%%:*}; corpus=$${t##*:}; \
	    echo "== fuzz_$$name for $(FUZZ_SECONDS) s"; \
	    mkdir -p $(FUZZ_DIR)/corpus-$$corpus; \
	    QT_LOGGING_RULES='*=false' $(FUZZ_DIR)/tests/fuzz/fuzz_$$name \
	        -max_total_time=$(FUZZ_SECONDS) -rss_limit_mb=2048 -print_final_stats=1 \
	        -artifact_prefix=$(FUZZ_DIR)/crashes/$$name- \
	        $(FUZZ_DIR)/corpus-$$corpus tests/fuzz/corpus-$$corpus || failed="$$failed fuzz_$$name"; \
	done; \
	if [ -n "$$failed" ]; then echo "Failed:$$failed (inputs in $(FUZZ_DIR)/crashes/)"; exit 1; fi

# The program, kelvora-cli, the reference data, the samples, the help and the
# desktop files (menu entry, icons, league file type, metainfo) under PREFIX.
PREFIX         ?= /usr/local

install: build
	cmake --install $(BUILD_DIR) --prefix $(PREFIX)

# A Debian package (installs under /usr) in $(BUILD_DIR): kelvora_<version>_<arch>.deb.
package: build
	cd $(BUILD_DIR) && cpack -G DEB

FORMAT_SOURCES = find src tests bench tools -name '*.cpp' -o -name '*.h'

format:
	$(FORMAT_SOURCES) | xargs clang-format -i

# Fails, naming the places, when a source file is not as `make format` leaves it.
check-format: deps
	$(FORMAT_SOURCES) | xargs clang-format --dry-run -Werror

clean:
	rm -rf $(BUILD_DIR) $(SANITIZE_DIR) $(FUZZ_DIR)
