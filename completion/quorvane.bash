# Bash completion for quorvane: the commands, the report names, each command's options and
# the files each takes. Stands alone: it needs nothing of the bash-completion package.

_quorvane_files() {
    # Folders, then the files whose name ends in one of the extensions, in any case.
    local ext pattern i ch IFS=$'\n'
    compopt -o filenames 2>/dev/null
    COMPREPLY+=($(compgen -d -- "$cur"))
    for ext in "$@"; do
        pattern=""
        for ((i = 0; i < ${#ext}; i++)); do
            ch=${ext:i:1}
            pattern+="[${ch,}${ch^}]"
        done
        COMPREPLY+=($(compgen -f -X "!*.$pattern" -- "$cur"))
    done
}

_quorvane() {
    local commands="import export report search check simulate dashboard"
    local reports="master-chart pairs triples quads breakdown ranking skip-trace hot-range consecutive-hits shadowing source-analysis patterns"
    local range="--first --last --recent --since --until --draw"
    # The options that take the next word as their value.
    local valued=" --column --draw -o --output --first --last --recent --since --until --target --number --mode --back --format --draws --seed --play --prizes --stake "

    local cur=${COMP_WORDS[COMP_CWORD]} prev="" at=$((COMP_CWORD - 1))
    # = breaks words: --format=c arrives as --format, = and c, and --format= as --format and =.
    if [[ $cur == "=" ]]; then
        cur=""
    elif ((at >= 2)) && [[ ${COMP_WORDS[at]} == "=" ]]; then
        ((at--))
    fi
    ((at >= 1)) && prev=${COMP_WORDS[at]}
    COMPREPLY=()

    # The command and the operands before the word being completed.
    local command="" word i operands=0 ended=0
    for ((i = 1; i < COMP_CWORD; i++)); do
        word=${COMP_WORDS[i]}
        if ((!ended)) && [[ $word == "--" ]]; then
            ended=1
        elif ((!ended)) && [[ $word == -* ]]; then
            [[ $valued == *" $word "* && ${COMP_WORDS[i + 1]} != "=" ]] && ((i++))
        elif [[ $word == "=" ]]; then
            ((i++))
        elif [[ -z $command ]]; then
            command=$word
        else
            ((operands++))
        fi
    done

    # The value of an option.
    case $prev in
        --format)
            if [[ $command == report ]]; then
                COMPREPLY=($(compgen -W "text plain csv json svg" -- "$cur"))
            else
                COMPREPLY=($(compgen -W "text csv json" -- "$cur"))
            fi
            return 0
            ;;
        --draw)
            COMPREPLY=($(compgen -W "morning midday afternoon evening night" -- "$cur"))
            return 0
            ;;
        --target | --number)
            COMPREPLY=($(compgen -W "0 1 2 3 4 5 6 7 8 9" -- "$cur"))
            return 0
            ;;
        --mode)
            COMPREPLY=($(compgen -W "a b c d s" -- "$cur"))
            return 0
            ;;
        --play)
            COMPREPLY=($(compgen -W "straight box combo" -- "$cur"))
            return 0
            ;;
        --prizes)
            _quorvane_files csv
            return 0
            ;;
        -o | --output)
            if [[ $command == dashboard ]]; then
                _quorvane_files html
            else
                _quorvane_files csv
            fi
            return 0
            ;;
        # A name, a number or a date: nothing to offer.
        --column | --first | --last | --recent | --since | --until | --back | --draws | --seed | --stake) return 0 ;;
    esac

    local options
    case $command in
        "") options="--help --version" ;;
        import) options="--append --skip-bad --dry-run --column --draw --help" ;;
        export) options="-o --draw --help" ;;
        report) options="$range --target --mode --back --format --help" ;;
        search) options="$range --box --format --help" ;;
        check) options="$range --wins-only --summary --play --prizes --stake --format --help" ;;
        simulate) options="--draws --seed --wins-only --summary --play --prizes --stake --format --help" ;;
        dashboard) options="$range -o --target --number --help" ;;
        *) return 0 ;;
    esac
    if ((!ended)) && [[ $cur == -* ]]; then
        COMPREPLY=($(compgen -W "$options" -- "$cur"))
        return 0
    fi

    case $command in
        "") COMPREPLY=($(compgen -W "$commands" -- "$cur")) ;;
        import)
            if ((operands == 0)); then
                _quorvane_files csv txt
            elif ((operands == 1)); then
                _quorvane_files dmg dmb
            fi
            ;;
        export) ((operands == 0)) && _quorvane_files dmg dmb dmw ;;
        report)
            if ((operands == 0)); then
                COMPREPLY=($(compgen -W "$reports" -- "$cur"))
            elif ((operands == 1)); then
                _quorvane_files dmg
            fi
            ;;
        check)
            if ((operands == 0)); then
                _quorvane_files dmb
            elif ((operands == 1)); then
                _quorvane_files dmg
            fi
            ;;
        search) ((operands == 0)) && _quorvane_files dmg ;;
        simulate) ((operands == 0)) && _quorvane_files dmb ;;
        dashboard) ((operands == 0)) && _quorvane_files dmg ;;
    esac
    return 0
}

complete -F _quorvane quorvane
