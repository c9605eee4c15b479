#!/usr/bin/env bash
# Plants realistic faults one at a time and runs the test suite on each: a
# plant the suite does not notice is a test still to write.
#
#   tools/mutate.sh [--table FILE] [--scratch DIR] [--only N[,N...]] [--list | --check]
#   tools/mutate.sh --changed BASE [--max N] [--scratch DIR] [--list]
#
# The table (default tools/mutations.txt) holds one plant a line:
#   file :: pattern :: replacement :: what it breaks
# The pattern is plain text (no regex) that must occur exactly once in the
# file; otherwise the plant is stale and reported as such, never as caught.
# A replacement of (nothing) deletes the pattern.
# Lines starting with # and blank lines are skipped. Plants are numbered by
# their place among the plant lines, so --only 3,17 reruns two of them.
#
# --changed BASE plants only in the code a change touches: the table's plants
# in the files that differ from BASE (a commit, e.g. main), then faults made
# from the lines the change added (tools/mutate-lines.awk: a comparison turned,
# && and || swapped, a constant nudged, a call dropped), at most --max of
# them (default 24), spread evenly over the change.
#
# The tree (tracked and untracked-but-not-ignored files) is copied to a
# scratch directory outside the clone, built there once in Release, then each
# plant is applied, built incrementally, the suite run until its first
# failure, and the file put back. Only files that changed since the last run
# are copied again, so later runs start from a warm build.
set -euo pipefail

# Everything runs from main, so that editing this file during a run (bash
# reads scripts as it goes) cannot change the run.
main() {
    root=$(cd "$(dirname "$0")/.." && pwd)
    table=$root/tools/mutations.txt
    scratch=${TMPDIR:-/tmp}/cashier-mutate-$(basename "$root")
    only=""
    list=0
    base=""
    max_generated=24
    while [ $# -gt 0 ]; do
        case $1 in
        --table) table=$(realpath "$2"); shift 2 ;;
        --scratch) scratch=$2; shift 2 ;;
        --only) only=",$2,"; shift 2 ;;
        --list) list=1; shift ;;
        --check) list=2; shift ;;
        --changed) base=$2; shift 2 ;;
        --max) max_generated=$2; shift 2 ;;
        -h | --help) sed -n '2,25p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
        *) echo "mutate.sh: unknown option $1" >&2; exit 2 ;;
        esac
    done
    case $scratch in
    "$root" | "$root"/*) echo "mutate.sh: the scratch copy must be outside the tree" >&2; exit 2 ;;
    esac

    src=$scratch/src
    build=$scratch/build
    log=$scratch/log
    jobs=4

    # Reads the table into parallel arrays; a line that does not split into four
    # fields stops the run, naming the line.
    files=() patterns=() replacements=() breaks=()
    lineno=0
    while IFS= read -r line || [ -n "$line" ]; do
        lineno=$((lineno + 1))
        [[ -z ${line//[[:space:]]/} || $line == \#* ]] && continue
        rest=$line fields=()
        while [[ $rest == *" :: "* ]]; do
            fields+=("${rest%% :: *}")
            rest=${rest#* :: }
        done
        fields+=("$rest")
        if [ ${#fields[@]} -ne 4 ]; then
            echo "mutate.sh: $table:$lineno: expected 'file :: pattern :: replacement :: what it breaks'" >&2
            exit 2
        fi
        [ "${fields[2]}" = "(nothing)" ] && fields[2]=""
        files+=("${fields[0]}") patterns+=("${fields[1]}") replacements+=("${fields[2]}")
        breaks+=("${fields[3]}")
    done <"$table"

    # Keeps the table's plants in the changed files and adds the generated
    # ones. Only code folders count (and tools/, whose build checks have
    # plants and cases of their own): a plant in a test would test the tests.
    plants_of_change() {
        if ! git -C "$root" rev-parse --verify -q "$base^{commit}" >/dev/null; then
            echo "mutate.sh: --changed $base: no such commit" >&2
            exit 2
        fi
        local changed=" " f
        while IFS= read -r f; do changed+="$f "; done < <(
            git -C "$root" diff --name-only "$base" -- engine template cashier examples app web tools
            git -C "$root" ls-files -o --exclude-standard -- engine template cashier examples app web tools)
        local kept_files=() kept_patterns=() kept_replacements=() kept_breaks=() i
        for i in "${!files[@]}"; do
            [[ $changed == *" ${files[$i]} "* ]] || continue
            kept_files+=("${files[$i]}") kept_patterns+=("${patterns[$i]}")
            kept_replacements+=("${replacements[$i]}") kept_breaks+=("${breaks[$i]}")
        done
        files=("${kept_files[@]}") patterns=("${kept_patterns[@]}")
        replacements=("${kept_replacements[@]}") breaks=("${kept_breaks[@]}")
        # One generated plant a line: file, pattern, replacement, what, separated by tabs.
        local generated
        generated=$(cd "$root" && git diff -U0 --no-color "$base" -- \
            '*.cpp' '*.h' '*.inl' ':!tests/*' ':!bench/*' |
            awk -v max="$max_generated" -f tools/mutate-lines.awk)
        local file pattern replacement what
        while IFS=$'\t' read -r file pattern replacement what; do
            [ -n "$file" ] || continue
            [ "$replacement" = "(nothing)" ] && replacement=""
            files+=("$file") patterns+=("$pattern") replacements+=("$replacement") breaks+=("$what")
        done <<<"$generated"
        table_plants=${#kept_files[@]}
        echo "change against $base: $table_plants plants of the table, $((${#files[@]} - table_plants)) made from its lines"
    }
    table_plants=${#files[@]}
    [ -z "$base" ] || plants_of_change

    # Counts the plain-text occurrences of $2 in the contents $1.
    occurrences() {
        [ -n "$2" ] || { echo 0; return; }
        local rest=${1//"$2"/}
        echo $(((${#1} - ${#rest}) / ${#2}))
    }

    if [ $list = 1 ]; then
        for i in "${!files[@]}"; do printf '%3d  %-48s %s\n' $((i + 1)) "${files[$i]}" "${breaks[$i]}"; done
        exit 0
    fi
    # --check: only tells which plants no longer match the tree, without building.
    if [ $list = 2 ]; then
        bad=0
        for i in "${!files[@]}"; do
            count=0
            if [ -f "$root/${files[$i]}" ]; then
                IFS= read -r -d '' content <"$root/${files[$i]}" || true
                count=$(occurrences "$content" "${patterns[$i]}")
            fi
            if [ "$count" -ne 1 ]; then
                echo "stale  $((i + 1))  ${files[$i]}: pattern found $count times"
                bad=$((bad + 1))
            fi
        done
        echo "${#files[@]} plants, $bad stale"
        [ $bad -eq 0 ]
        exit
    fi

    # Copies only what differs, so unchanged files keep their times and objects,
    # and removes what the tree no longer has (the build globs its sources).
    sync_tree() {
        mkdir -p "$src"
        (cd "$root" && git ls-files -co --exclude-standard) | sort >"$log/tree.txt"
        while IFS= read -r f; do
            [ -f "$root/$f" ] || continue
            if ! cmp -s "$root/$f" "$src/$f"; then
                mkdir -p "$(dirname "$src/$f")"
                cp "$root/$f" "$src/$f"
            fi
        done <"$log/tree.txt"
        (cd "$src" && find . -type f | sed 's|^\./||' | sort) | comm -23 - "$log/tree.txt" |
            while IFS= read -r f; do rm -f "$src/$f"; done
    }

    build_tree() { cmake --build "$build" -j "$jobs" >"$log/build.txt" 2>&1; }

    run_suite() {
        (cd "$build" && ctest -j "$jobs" --stop-on-failure --output-on-failure) >"$log/suite.txt" 2>&1
    }

    failed_test() {
        grep -m1 -oE 'Test +#[0-9]+: [^ ]+ \.+\*+(Failed|Timeout|Exception|Subprocess|Not Run)' "$log/suite.txt" |
            sed -E 's/Test +#[0-9]+: ([^ ]+) .*/\1/' || true
    }

    # An interrupted run leaves no plant behind in the scratch copy.
    restore=""
    put_back() { [ -z "$restore" ] || cp "$log/original" "$src/$restore"; }
    trap put_back EXIT

    mkdir -p "$log"
    start=$(date +%s)
    echo "scratch copy: $src"
    sync_tree
    # Without mono the interop tests would be left out and the score would lie.
    if ! cmake -S "$src" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCASHIER_REQUIRE_INTEROP=ON \
        >"$log/configure.txt" 2>&1; then
        echo "mutate.sh: configuring the scratch copy failed (see $log/configure.txt)" >&2
        exit 1
    fi
    if ! build_tree; then
        echo "mutate.sh: the unplanted tree does not build (see $log/build.txt)" >&2
        exit 1
    fi
    if ! run_suite; then
        echo "mutate.sh: the suite fails without any plant (see $log/suite.txt)" >&2
        exit 1
    fi
    echo "clean build and suite: $(($(date +%s) - start)) s"

    caught=0 survived=0 stale=0 broken=0
    survivors=()
    for i in "${!files[@]}"; do
        n=$((i + 1))
        [ -n "$only" ] && [[ $only != *",$n,"* ]] && continue
        f=${files[$i]} pat=${patterns[$i]} rep=${replacements[$i]}
        t0=$(date +%s)
        label=$(printf '%3d  %s: %s' $n "$f" "${breaks[$i]}")
        if [ ! -f "$src/$f" ]; then
            echo "stale     $label (no such file)"
            stale=$((stale + 1))
            continue
        fi
        IFS= read -r -d '' content <"$src/$f" || true
        count=$(occurrences "$content" "$pat")
        if [ "$count" -ne 1 ]; then
            echo "stale     $label (pattern found $count times)"
            stale=$((stale + 1))
            continue
        fi
        cp "$src/$f" "$log/original"
        printf '%s' "${content/"$pat"/"$rep"}" >"$src/$f"
        restore=$f
        if ! build_tree; then
            if [ "$i" -ge "$table_plants" ]; then # a made fault that is no C++: nothing to learn
                echo "unbuilt   $label"
                cp "$log/original" "$src/$f"
                restore=""
                continue
            fi
            echo "broken    $label (does not build; see the table)"
            broken=$((broken + 1))
            cp "$log/build.txt" "$log/build-$n.txt"
        elif run_suite; then
            echo "SURVIVED  $label ($(($(date +%s) - t0)) s)"
            survived=$((survived + 1))
            survivors+=("$n")
            cp "$log/suite.txt" "$log/suite-$n.txt"
        else
            echo "caught    $label [$(failed_test)] ($(($(date +%s) - t0)) s)"
            caught=$((caught + 1))
        fi
        # Putting the original back gives the file a new time, so the next build
        # recompiles it, from ccache since its contents are the clean ones.
        cp "$log/original" "$src/$f"
        restore=""
    done
    trap - EXIT
    build_tree || true

    total=$((caught + survived))
    echo
    echo "caught $caught of $total plants$([ $total -gt 0 ] && echo " ($((100 * caught / total)) %)")," \
        "$stale stale, $broken that do not build; $(($(date +%s) - start)) s"
    [ ${#survivors[@]} -gt 0 ] && echo "survived: ${survivors[*]} (logs in $log)"
    [ $survived -eq 0 ] && [ $stale -eq 0 ] && [ $broken -eq 0 ]
}

main "$@"
