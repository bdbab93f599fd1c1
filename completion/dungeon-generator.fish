# fish completion for dungeon-generator(1)
# Installed as /usr/share/fish/vendor_completions.d/dungeon-generator.fish.
#
# One line for each command and each option: a new command gets a line in the first
# group, a new option a line in its command's group. tests/completion/fish-completion
# compares them with the program's --help.

# The style names of the settings file, as the program lists them, one a line; fish
# quotes them on the line. A program without a settings file lists nothing, and its
# message goes nowhere.
function __dungeon_generator_styles
    set -l program (commandline -opc)[1]
    command $program styles </dev/null 2>/dev/null
end

# The presets' names, the same way.
function __dungeon_generator_presets
    set -l program (commandline -opc)[1]
    command $program presets </dev/null 2>/dev/null
end

complete -c dungeon-generator -f

# The commands, and what works without one.
complete -c dungeon-generator -n __fish_use_subcommand -a generate -d 'Make a dungeon without a window'
complete -c dungeon-generator -n __fish_use_subcommand -a styles -d 'List the dungeon styles'
complete -c dungeon-generator -n __fish_use_subcommand -a presets -d 'List the presets'
complete -c dungeon-generator -n __fish_use_subcommand -a runs -d 'List the recorded runs'
complete -c dungeon-generator -n __fish_use_subcommand -s h -l help -d 'Print the usage'
complete -c dungeon-generator -n __fish_use_subcommand -l version -d 'Print the version'

# generate
set -l gen '__fish_seen_subcommand_from generate'
complete -c dungeon-generator -n $gen -l style -x -a '(__dungeon_generator_styles)' -d 'Dungeon style'
complete -c dungeon-generator -n $gen -l cell -x -d 'Base cell name'
complete -c dungeon-generator -n $gen -l output -x -a '(__fish_complete_suffix .esp)' -d 'Output file (.esp)'
complete -c dungeon-generator -n $gen -l cells -x -d 'Horizontal cells, 1 to 99'
complete -c dungeon-generator -n $gen -l levels -x -d 'Vertical levels, 1 to 1000'
complete -c dungeon-generator -n $gen -l start -x -d 'Start level, 0 to 9999'
complete -c dungeon-generator -n $gen -l no-treasure -d 'Turn treasure generation off'
complete -c dungeon-generator -n $gen -l treasure -d 'Turn treasure generation on'
complete -c dungeon-generator -n $gen -l no-monsters -d 'Turn monster generation off'
complete -c dungeon-generator -n $gen -l monsters -d 'Turn monster generation on'
complete -c dungeon-generator -n $gen -l no-clutter -d 'Turn clutter generation off'
complete -c dungeon-generator -n $gen -l clutter -d 'Turn clutter generation on'
complete -c dungeon-generator -n $gen -l no-twisty -d 'No twisty dungeon'
complete -c dungeon-generator -n $gen -l twisty -d 'A twisty dungeon'
complete -c dungeon-generator -n $gen -l keep-temporary-files -d 'Leave the work files'
complete -c dungeon-generator -n $gen -l delete-temporary-files -d 'Delete the work files'
complete -c dungeon-generator -n $gen -l show -x -a 'hide taskbar show' -d 'How the processes are shown'
complete -c dungeon-generator -n $gen -l preset -x -a '(__dungeon_generator_presets)' -d 'A preset of choices'
complete -c dungeon-generator -n $gen -l batch -r -F -d 'List file of runs (cell, tab, output)'
complete -c dungeon-generator -n $gen -l overwrite -d 'A batch may replace output files'
complete -c dungeon-generator -n $gen -l stop-on-failure -d 'A failed run ends the batch'
complete -c dungeon-generator -n $gen -s h -l help -d 'Print the usage'
complete -c dungeon-generator -n $gen -l version -d 'Print the version'

# styles
complete -c dungeon-generator -n '__fish_seen_subcommand_from styles' -s h -l help -d 'Print the usage'

# presets
complete -c dungeon-generator -n '__fish_seen_subcommand_from presets' -s h -l help -d 'Print the usage'

# runs
set -l runs '__fish_seen_subcommand_from runs'
complete -c dungeon-generator -n $runs -l show -x -d 'The Nth newest run whole'
complete -c dungeon-generator -n $runs -l json -d 'The records as stored'
complete -c dungeon-generator -n $runs -s h -l help -d 'Print the usage'
