# bash completion for dungeon-generator(1)                   -*- shell-script -*-
# Installed as /usr/share/bash-completion/completions/dungeon-generator, where
# bash-completion loads it when the command is first completed.
#
# The commands and their options are listed below, one place each: a new command gets
# a word in _dungeon_generator_commands and a case in _dungeon_generator; a new option
# goes into its command's list, and, when it takes a value, into the value cases.
# tests/completion/bash-completion compares them with the program's --help.

_dungeon_generator_commands='generate styles presets runs'
_dungeon_generator_generate_options='--style --cell --output --cells --levels --start
    --no-treasure --treasure --no-monsters --monsters --no-clutter --clutter
    --no-twisty --twisty --keep-temporary-files --delete-temporary-files --show
    --preset --batch --overwrite --stop-on-failure --help --version'
_dungeon_generator_styles_options='--help'
_dungeon_generator_presets_options='--help'
_dungeon_generator_runs_options='--show --json --help'

# The word as the shell will take it, in REPLY: quotes and backslashes removed, nothing
# expanded or run (the word may hold $(...) or backquotes that are only text so far).
_dungeon_generator_unquote()
{
    local word=$1 out= quote= c i
    for ((i = 0; i < ${#word}; i++)); do
        c=${word:i:1}
        if [[ $quote == "'" ]]; then
            if [[ $c == "'" ]]; then quote=; else out+=$c; fi
        elif [[ $quote == '"' ]]; then
            if [[ $c == '"' ]]; then
                quote=
            elif [[ $c == '\' && ${word:i+1:1} == [\"\\\$\`] ]]; then
                out+=${word:i+1:1}
                ((i++))
            else
                out+=$c
            fi
        elif [[ $c == "'" || $c == '"' ]]; then
            quote=$c
        elif [[ $c == '\' ]]; then
            out+=${word:i+1:1}
            ((i++))
        else
            out+=$c
        fi
    done
    REPLY=$out
}

# A style name as it goes on the line, in REPLY: inside the quote the word was begun
# with (readline closes it), else with a backslash before each character the shell
# would read. Letters outside ASCII stay as they are.
_dungeon_generator_quote()
{
    local name=$1 quote=$2 out= c i
    case $quote in
        "'")
            out=${name//"'"/"'\\''"}
            ;;
        '"')
            for ((i = 0; i < ${#name}; i++)); do
                c=${name:i:1}
                case $c in
                    [\"\\\$\`]) out+=\\$c ;;
                    !) out+='"\!"' ;; # history expansion reads ! even in double quotes
                    *) out+=$c ;;
                esac
            done
            ;;
        *)
            for ((i = 0; i < ${#name}; i++)); do
                c=${name:i:1}
                case $c in
                    [[:space:]\'\"\\\$\`\&\|\;\<\>\(\)\[\]\{\}\*\?\!\#\~\=\:]) out+=\\$c ;;
                    *) out+=$c ;;
                esac
            done
            ;;
    esac
    REPLY=$out
}

# The style names that begin with the current word, as the program lists them (one a
# line, the bytes of its settings file), quoted for the line: whatever a name holds
# reaches the program as it is, and nothing in it is run. A program without a settings
# file lists nothing, and its message goes nowhere.
_dungeon_generator_styles()
{
    local program prefix quote= name
    _dungeon_generator_unquote "${words[0]}"
    program=$REPLY
    [[ $program == '~/'* ]] && program=$HOME/${program:2}
    _dungeon_generator_unquote "$cur"
    prefix=$REPLY
    # A word begun with a quote: readline replaces what follows the quote.
    [[ $cur == [\'\"]* ]] && quote=${cur:0:1}
    COMPREPLY=()
    while IFS= read -r name; do
        if [[ $name == "$prefix"* ]]; then
            _dungeon_generator_quote "$name" "$quote"
            COMPREPLY+=("$REPLY")
        fi
    done < <(command "$program" styles </dev/null 2>/dev/null)
}

# Output files: folders and .esp files. (bash-completion's own filter by extension
# finds no folder for a start that holds an escaped blank, so the files are filtered
# here.)
_dungeon_generator_output()
{
    _filedir
    local i path
    for i in "${!COMPREPLY[@]}"; do
        path=${COMPREPLY[i]}
        [[ $path == '~/'* ]] && path=$HOME/${path:2}
        [[ -d $path || ${path,,} == *.esp ]] || unset -v 'COMPREPLY[i]'
    done
    COMPREPLY=("${COMPREPLY[@]}")
}

_dungeon_generator()
{
    local cur prev words cword split
    _init_completion -s || return

    if ((cword == 1)); then
        COMPREPLY=($(compgen -W "$_dungeon_generator_commands --help --version" -- "$cur"))
        return
    fi

    case ${words[1]} in
        generate)
            case $prev in
                --style)
                    _dungeon_generator_styles
                    return
                    ;;
                --output)
                    _dungeon_generator_output
                    return
                    ;;
                --show)
                    COMPREPLY=($(compgen -W 'hide taskbar show' -- "$cur"))
                    return
                    ;;
                --batch)
                    _filedir
                    return
                    ;;
                --cell | --cells | --levels | --start | --preset)
                    return
                    ;;
            esac
            $split && return
            COMPREPLY=($(compgen -W "$_dungeon_generator_generate_options" -- "$cur"))
            ;;
        styles)
            COMPREPLY=($(compgen -W "$_dungeon_generator_styles_options" -- "$cur"))
            ;;
        presets)
            COMPREPLY=($(compgen -W "$_dungeon_generator_presets_options" -- "$cur"))
            ;;
        runs)
            [[ $prev == --show ]] && return # a run's number
            $split && return
            COMPREPLY=($(compgen -W "$_dungeon_generator_runs_options" -- "$cur"))
            ;;
    esac
} &&
    complete -F _dungeon_generator dungeon-generator

# ex: filetype=sh
