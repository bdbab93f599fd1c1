<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr">
<context>
    <name>Application</name>
    <message>
        <source>Unknown error</source>
        <translation>Erreur inconnue</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>the batch file still runs; this run&apos;s wrapped batch file %1 stays</source>
        <translation>le fichier batch est encore en cours ; le fichier batch d&apos;enveloppe de ce passage, %1, est conservé</translation>
    </message>
    <message>
        <source>the generator&apos;s batch file %1 could not be read, or the wrapped batch file %2 could not be written</source>
        <translation>le fichier batch %1 du générateur n&apos;a pas pu être lu, ou le fichier batch d&apos;enveloppe %2 n&apos;a pas pu être écrit</translation>
    </message>
    <message>
        <source>Try &apos;%1 generate --help&apos;.</source>
        <translation>Essayez « %1 generate --help ».</translation>
    </message>
</context>
<context>
    <name>GenerateCommand</name>
    <message>
        <source>%1 must be a whole number from %2 to %3, not %4</source>
        <translation>%1 doit être un nombre entier de %2 à %3, pas %4</translation>
    </message>
    <message>
        <source>the argument %1 is no Unicode text: it holds half of a surrogate pair</source>
        <translation>l&apos;argument %1 n&apos;est pas du texte Unicode : il contient une moitié de paire de substitution</translation>
    </message>
    <message>
        <source>unknown option %1</source>
        <translation>option inconnue %1</translation>
    </message>
    <message>
        <source>unexpected argument %1</source>
        <translation>argument inattendu %1</translation>
    </message>
    <message>
        <source>option %1 takes no value</source>
        <translation>l&apos;option %1 ne prend pas de valeur</translation>
    </message>
    <message>
        <source>option %1 needs a value</source>
        <translation>l&apos;option %1 demande une valeur</translation>
    </message>
    <message>
        <source>--show must be hide, taskbar or show, not %1</source>
        <translation>--show doit valoir hide, taskbar ou show, pas %1</translation>
    </message>
    <message>
        <source>option %1 is required</source>
        <translation>l&apos;option %1 est obligatoire</translation>
    </message>
    <message>
        <source>no settings file %1 (the window makes one when it closes)</source>
        <translation>pas de fichier de réglages %1 (la fenêtre en crée un à sa fermeture)</translation>
    </message>
    <message>
        <source>cannot read the settings file %1</source>
        <translation>impossible de lire le fichier de réglages %1</translation>
    </message>
    <message>
        <source>no dungeon style %1 in %2 (it has no styles)</source>
        <translation>pas de style de donjon %1 dans %2 (il ne contient aucun style)</translation>
    </message>
    <message>
        <source>no dungeon style %1 in %2 (its styles: %3)</source>
        <translation>pas de style de donjon %1 dans %2 (ses styles : %3)</translation>
    </message>
    <message>
        <source>the base cell name (--cell) must not be empty</source>
        <translation>le nom de la cellule de base (--cell) ne doit pas être vide</translation>
    </message>
    <message>
        <source>the base cell name (--cell) must be UTF-8 text</source>
        <translation>le nom de la cellule de base (--cell) doit être du texte UTF-8</translation>
    </message>
    <message>
        <source>the output file (--output) must not be empty</source>
        <translation>le fichier de sortie (--output) ne doit pas être vide</translation>
    </message>
    <message>
        <source>the output file&apos;s path, or a name in it, is longer than the system allows: %1</source>
        <translation>le chemin du fichier de sortie, ou un nom qu&apos;il contient, est plus long que le système ne le permet : %1</translation>
    </message>
    <message>
        <source>cannot make the output folder %1</source>
        <translation>impossible de créer le dossier de sortie %1</translation>
    </message>
    <message>
        <source>Usage: %1 generate --style NAME --cell NAME --output FILE [options]
       %1 styles
</source>
        <extracomment>The first lines of --help; %1 is the program&apos;s name. The option names, the commands and the words in capitals stay as they are.</extracomment>
        <translation>Usage : %1 generate --style NOM --cell NOM --output FICHIER [options]
        %1 styles
</translation>
    </message>
    <message>
        <source>Makes a dungeon with a style&apos;s generator, as the Generate button does, without a window.
&quot;styles&quot; lists the dungeon styles of the settings file, one name a line.

  --style NAME              the dungeon style, as the settings file names it
  --cell NAME               the base cell name
  --output FILE             the output file; &quot;.esp&quot; is added when it has another
                            extension; no blanks; its folder is made when missing
  --cells N                 horizontal cells, 1 to 99
  --levels N                vertical levels, 1 to 1000
  --start N                 start level, 0 to 9999
  --no-treasure, --treasure      turn treasure generation off or on
  --no-monsters, --monsters      turn monster generation off or on
  --no-clutter, --clutter        turn clutter generation off or on
  --no-twisty, --twisty          no twisty dungeon, or a twisty one
  --keep-temporary-files, --delete-temporary-files
                            leave the helper files in the output folder, or delete them
  --show hide|taskbar|show  how the generator and its batch file are shown
  -h, --help                this text
  --version                 the program&apos;s version

What is not given comes from the last choices the window stored in the settings
file; the settings file is only read. Progress goes to standard error.
Ctrl+C stops the watching, as Abort does; the processes started go on.

Exit status: 0 the output file was made, 1 the run failed, 2 bad options or input
(nothing written), 130 stopped by Ctrl+C, SIGINT or SIGTERM.
Without arguments the program opens its window.
</source>
        <extracomment>The rest of --help. The option names, the command &quot;styles&quot; and the values of --show stay as they are; keep the descriptions in one column, and the lines no longer than the longest English one.</extracomment>
        <translation>Crée un donjon avec le générateur d&apos;un style, comme le bouton « Générer », sans
fenêtre.
« styles » liste les styles de donjon du fichier de réglages, un nom par ligne.

  --style NOM               le style de donjon, tel que le fichier de réglages le nomme
  --cell NOM                le nom de la cellule de base
  --output FICHIER          le fichier de sortie ; « .esp » est ajouté s&apos;il a une
                            autre extension ; pas d&apos;espaces ; son dossier est créé
                            s&apos;il manque
  --cells N                 cellules horizontales, de 1 à 99
  --levels N                niveaux verticaux, de 1 à 1000
  --start N                 niveau de départ, de 0 à 9999
  --no-treasure, --treasure      sans trésors, ou avec
  --no-monsters, --monsters      sans monstres, ou avec
  --no-clutter, --clutter        sans bric-à-brac, ou avec
  --no-twisty, --twisty          donjon non sinueux, ou sinueux
  --keep-temporary-files, --delete-temporary-files
                            laisser les fichiers auxiliaires dans le dossier de
                            sortie, ou les supprimer
  --show hide|taskbar|show  comment le générateur et son fichier batch s&apos;affichent
  -h, --help                ce texte
  --version                 la version du programme

Ce qui n&apos;est pas indiqué vient des derniers choix que la fenêtre a enregistrés dans
le fichier de réglages ; ce fichier est seulement lu. La progression va sur la
sortie d&apos;erreur standard.
Ctrl+C arrête la surveillance, comme « Abandonner » ; les processus lancés
continuent.

Code de sortie : 0 le fichier de sortie a été créé, 1 le passage a échoué,
2 options ou entrées incorrectes (rien n&apos;est écrit), 130 arrêté par Ctrl+C,
SIGINT ou SIGTERM.
Sans arguments, le programme ouvre sa fenêtre.
</translation>
    </message>
</context>
<context>
    <name>GenerationRun</name>
    <message>
        <source>Constructing command...</source>
        <translation>Construction de la commande...</translation>
    </message>
    <message>
        <source>Creating .TXT files...#%1</source>
        <extracomment>The status during the generator&apos;s work. The number of new .TXT files follows right behind the &quot;#&quot;: the command line prints a line for each new text up to it.</extracomment>
        <translation>Création des fichiers .TXT...#%1</translation>
    </message>
    <message>
        <source>Creating files...</source>
        <translation>Création des fichiers...</translation>
    </message>
    <message>
        <source>Error creating bat file</source>
        <translation>Erreur à la création du fichier batch</translation>
    </message>
    <message>
        <source>Creating .ESP files...#%1</source>
        <extracomment>As &quot;Creating .TXT files...#%1&quot;: the number follows right behind the &quot;#&quot;.</extracomment>
        <translation>Création des fichiers .ESP...#%1</translation>
    </message>
    <message>
        <source>Deleting temporary files...#%1</source>
        <extracomment>As &quot;Creating .TXT files...#%1&quot;: the number follows right behind the &quot;#&quot;.</extracomment>
        <translation>Suppression des fichiers temporaires...#%1</translation>
    </message>
    <message>
        <source>Aborting...</source>
        <translation>Abandon en cours...</translation>
    </message>
</context>
<context>
    <name>IniWriteError</name>
    <message>
        <source>Unable to write to %1</source>
        <translation>Impossible d&apos;écrire dans %1</translation>
    </message>
</context>
<context>
    <name>IoError</name>
    <message>
        <source>File not found</source>
        <translation>Fichier introuvable</translation>
    </message>
    <message>
        <source>File access denied</source>
        <translation>Accès au fichier refusé</translation>
    </message>
    <message>
        <source>I/O error %1</source>
        <translation>Erreur d&apos;E/S %1</translation>
    </message>
    <message>
        <source>The folder %1 does not exist.</source>
        <translation>Le dossier %1 n&apos;existe pas.</translation>
    </message>
    <message>
        <source>The folder %1 does not exist: a part of its path is a file.</source>
        <translation>Le dossier %1 n&apos;existe pas : une partie de son chemin est un fichier.</translation>
    </message>
    <message>
        <source>This user may not open the folder %1: check its permissions and those of the folders above it.</source>
        <translation>Cet utilisateur n&apos;a pas le droit d&apos;ouvrir le dossier %1 : vérifiez ses droits et ceux des dossiers parents.</translation>
    </message>
    <message>
        <source>The folder %1 cannot be opened: %2.</source>
        <translation>Le dossier %1 ne peut pas être ouvert : %2.</translation>
    </message>
    <message>
        <source>This user may not open the folder %1: check its permissions.</source>
        <translation>Cet utilisateur n&apos;a pas le droit d&apos;ouvrir le dossier %1 : vérifiez ses droits.</translation>
    </message>
    <message>
        <source>The folder %1 cannot be opened (system error %2).</source>
        <translation>Le dossier %1 ne peut pas être ouvert (erreur système %2).</translation>
    </message>
</context>
<context>
    <name>LaunchError</name>
    <message>
        <source>gave the followingresult: %1</source>
        <translation>a donné le résultat suivant : %1</translation>
    </message>
    <message>
        <source>The generator program %1 is a folder, not a program.</source>
        <translation>Le programme générateur %1 est un dossier, pas un programme.</translation>
    </message>
    <message>
        <source>The batch file %1 is a folder, not a file.</source>
        <translation>Le fichier batch %1 est un dossier, pas un fichier.</translation>
    </message>
    <message>
        <source>SIGHUP, hang-up</source>
        <translation>SIGHUP, raccrochage</translation>
    </message>
    <message>
        <source>SIGINT, interrupted</source>
        <translation>SIGINT, interrompu</translation>
    </message>
    <message>
        <source>SIGILL, illegal instruction</source>
        <translation>SIGILL, instruction illégale</translation>
    </message>
    <message>
        <source>SIGABRT, aborted</source>
        <translation>SIGABRT, abandonné</translation>
    </message>
    <message>
        <source>SIGBUS, bus error</source>
        <translation>SIGBUS, erreur de bus</translation>
    </message>
    <message>
        <source>SIGFPE, arithmetic error</source>
        <translation>SIGFPE, erreur arithmétique</translation>
    </message>
    <message>
        <source>SIGKILL, killed</source>
        <translation>SIGKILL, tué</translation>
    </message>
    <message>
        <source>SIGSEGV, a crash: invalid memory access</source>
        <translation>SIGSEGV, un plantage : accès mémoire invalide</translation>
    </message>
    <message>
        <source>SIGPIPE, broken pipe</source>
        <translation>SIGPIPE, tube brisé</translation>
    </message>
    <message>
        <source>SIGTERM, terminated</source>
        <translation>SIGTERM, terminé</translation>
    </message>
    <message>
        <source>It exited with status %1.</source>
        <translation>Il s&apos;est terminé avec le statut %1.</translation>
    </message>
    <message>
        <source>It exited with code %1.</source>
        <translation>Il s&apos;est terminé avec le code %1.</translation>
    </message>
    <message>
        <source>It was ended by signal %1.</source>
        <translation>Il a été arrêté par le signal %1.</translation>
    </message>
    <message>
        <source>It was ended by signal %1 (%2).</source>
        <translation>Il a été arrêté par le signal %1 (%2).</translation>
    </message>
    <message>
        <source>How it ended is not known.</source>
        <translation>On ne sait pas comment il s&apos;est terminé.</translation>
    </message>
    <message>
        <source>It wrote nothing to its standard output or error.</source>
        <translation>Il n&apos;a rien écrit sur sa sortie standard ni sur sa sortie d&apos;erreur.</translation>
    </message>
    <message>
        <source>The last lines it wrote:</source>
        <translation>Les dernières lignes qu&apos;il a écrites :</translation>
    </message>
    <message>
        <source>Executing command:</source>
        <translation>Exécution de la commande :</translation>
    </message>
    <message>
        <source>The generator program %1 was not found.</source>
        <translation>Le programme générateur %1 est introuvable.</translation>
    </message>
    <message>
        <source>The batch file %1 was not found.</source>
        <translation>Le fichier batch %1 est introuvable.</translation>
    </message>
    <message>
        <source>The generator program %1 was not found: its folder does not exist.</source>
        <translation>Le programme générateur %1 est introuvable : son dossier n&apos;existe pas.</translation>
    </message>
    <message>
        <source>The batch file %1 was not found: its folder does not exist.</source>
        <translation>Le fichier batch %1 est introuvable : son dossier n&apos;existe pas.</translation>
    </message>
    <message>
        <source>The generator program %1 was not found: the folder %2 does not exist.</source>
        <translation>Le programme générateur %1 est introuvable : le dossier %2 n&apos;existe pas.</translation>
    </message>
    <message>
        <source>The batch file %1 was not found: the folder %2 does not exist.</source>
        <translation>Le fichier batch %1 est introuvable : le dossier %2 n&apos;existe pas.</translation>
    </message>
    <message>
        <source>There was not enough memory to start the generator program %1.</source>
        <translation>La mémoire était insuffisante pour lancer le programme générateur %1.</translation>
    </message>
    <message>
        <source>There was not enough memory to start the batch file %1.</source>
        <translation>La mémoire était insuffisante pour lancer le fichier batch %1.</translation>
    </message>
    <message>
        <source>The system could not start the generator program %1.</source>
        <translation>Le système n&apos;a pas pu lancer le programme générateur %1.</translation>
    </message>
    <message>
        <source>The system could not start the batch file %1.</source>
        <translation>Le système n&apos;a pas pu lancer le fichier batch %1.</translation>
    </message>
    <message>
        <source>The generator program %1 ended without writing its batch file %2 or its list file %3.</source>
        <translation>Le programme générateur %1 s&apos;est terminé sans écrire son fichier batch %2 ni son fichier liste %3.</translation>
    </message>
    <message>
        <source>The batch file %1 ended without making the output file %2.</source>
        <translation>Le fichier batch %1 s&apos;est terminé sans créer le fichier de sortie %2.</translation>
    </message>
</context>
<context>
    <name>OutputName</name>
    <message>
        <source>please enter a valid filename.</source>
        <translation>veuillez saisir un nom de fichier valide.</translation>
    </message>
    <message>
        <source>The filename you selected (%1) contains spaces.</source>
        <translation>Le nom de fichier choisi (%1) contient des espaces.</translation>
    </message>
    <message>
        <source>Underlying programs cannot cope with spaces in the filename or directory name,</source>
        <translation>Les programmes sous-jacents ne supportent pas les espaces dans le nom du fichier ou du dossier,</translation>
    </message>
    <message>
        <source>The filename you selected (%1) is the name of a device.</source>
        <translation>Le nom de fichier choisi (%1) est le nom d&apos;un périphérique.</translation>
    </message>
    <message>
        <source>Windows keeps CON, PRN, AUX, NUL, COM1 to COM9 and LPT1 to LPT9, with any extension, for devices,</source>
        <translation>Windows réserve CON, PRN, AUX, NUL, COM1 à COM9 et LPT1 à LPT9, avec toute extension, aux périphériques,</translation>
    </message>
    <message>
        <source>The filename you selected (%1) has no name before its extension.</source>
        <translation>Le nom de fichier choisi (%1) n&apos;a pas de nom avant son extension.</translation>
    </message>
    <message>
        <source>The generator names the dungeon&apos;s files after the output file&apos;s name,</source>
        <translation>Le générateur nomme les fichiers du donjon d&apos;après le nom du fichier de sortie,</translation>
    </message>
    <message>
        <source>The filename you selected (%1) is longer than the system allows.</source>
        <translation>Le nom de fichier choisi (%1) est plus long que le système ne le permet.</translation>
    </message>
    <message>
        <source>The system limits the length of a path and of each name in it,</source>
        <translation>Le système limite la longueur d&apos;un chemin et de chacun des noms qu&apos;il contient,</translation>
    </message>
</context>
<context>
    <name>StartFailure</name>
    <message>
        <source>Wine is needed to run a Windows generator. Install Wine (the Debian package &quot;wine&quot;) or set WINE to the Wine program.</source>
        <translation>Wine est nécessaire pour lancer un générateur Windows. Installez Wine (le paquet Debian « wine ») ou donnez à WINE le chemin du programme Wine.</translation>
    </message>
    <message>
        <source>The generator program %1 is not executable: run chmod +x %2</source>
        <translation>Le programme générateur %1 n&apos;est pas exécutable : lancez chmod +x %2</translation>
    </message>
    <message>
        <source>The generator program %1 may not be run by this user: check the permissions of the file and of its folders.</source>
        <translation>Cet utilisateur n&apos;a pas le droit de lancer le programme générateur %1 : vérifiez les droits du fichier et de ses dossiers.</translation>
    </message>
    <message>
        <source>The batch file %1 may not be read by this user: check the permissions of the file and of its folders.</source>
        <translation>Cet utilisateur n&apos;a pas le droit de lire le fichier batch %1 : vérifiez les droits du fichier et de ses dossiers.</translation>
    </message>
    <message>
        <source>The generator program %1 is not in a form this system can run: a script needs a first line such as #!/bin/sh, a program must be built for this system.</source>
        <translation>Le programme générateur %1 n&apos;est pas sous une forme que ce système peut exécuter : un script doit commencer par une ligne telle que #!/bin/sh, un programme doit être compilé pour ce système.</translation>
    </message>
    <message>
        <source>The batch file %1 is not in a form this system can run: a script needs a first line such as #!/bin/sh, a program must be built for this system.</source>
        <translation>Le fichier batch %1 n&apos;est pas sous une forme que ce système peut exécuter : un script doit commencer par une ligne telle que #!/bin/sh, un programme doit être compilé pour ce système.</translation>
    </message>
    <message>
        <source>Access to the generator program %1 was denied.</source>
        <translation>L&apos;accès au programme générateur %1 a été refusé.</translation>
    </message>
    <message>
        <source>Access to the batch file %1 was denied.</source>
        <translation>L&apos;accès au fichier batch %1 a été refusé.</translation>
    </message>
    <message>
        <source>The generator program %1 is not a program that Windows can run.</source>
        <translation>Le programme générateur %1 n&apos;est pas un programme que Windows peut exécuter.</translation>
    </message>
    <message>
        <source>The batch file %1 is not a program that Windows can run.</source>
        <translation>Le fichier batch %1 n&apos;est pas un programme que Windows peut exécuter.</translation>
    </message>
</context>
<context>
    <name>TfrmConfig</name>
    <message>
        <source>Configure supported dungeon styles</source>
        <translation>Configurer les styles de donjon pris en charge</translation>
    </message>
    <message>
        <source>Dungeon style</source>
        <translation>Style de donjon</translation>
    </message>
    <message>
        <source>Program name</source>
        <translation>Nom du programme</translation>
    </message>
    <message>
        <source>Inifile name</source>
        <translation>Nom du fichier ini</translation>
    </message>
    <message>
        <source>Dungeon styles</source>
        <translation>Styles de donjon</translation>
    </message>
</context>
<context>
    <name>TfrmInifiles</name>
    <message>
        <source>Edititng infile</source>
        <translation>Modification du fichier ini</translation>
    </message>
    <message>
        <source>Style inifile editor</source>
        <translation>Éditeur des fichiers ini de style</translation>
    </message>
    <message>
        <source>Inifile text</source>
        <translation>Texte du fichier ini</translation>
    </message>
</context>
<context>
    <name>TfrmMain</name>
    <message>
        <source>Dungeon Generator</source>
        <translation>Dungeon Generator</translation>
    </message>
    <message>
        <source>Exit program</source>
        <translation>Quitter le programme</translation>
    </message>
    <message>
        <source>Generate dungeon</source>
        <translation>Générer le donjon</translation>
    </message>
    <message>
        <source>Abort!</source>
        <translation>Abandonner !</translation>
    </message>
    <message>
        <source>Configure supported dungeon styles</source>
        <translation>Configurer les styles de donjon pris en charge</translation>
    </message>
    <message>
        <source>Edit selected dungeon inifile</source>
        <translation>Modifier le fichier ini du style de donjon choisi</translation>
    </message>
    <message>
        <source>Dungeon style</source>
        <translation>Style de donjon</translation>
    </message>
    <message>
        <source>Dungeon styles</source>
        <translation>Styles de donjon</translation>
    </message>
    <message>
        <source>Switches</source>
        <translation>Options</translation>
    </message>
    <message>
        <source>turn off treasure generation</source>
        <translation>pas de trésors</translation>
    </message>
    <message>
        <source>turn off monster generation</source>
        <translation>pas de monstres</translation>
    </message>
    <message>
        <source>turn off clutter generation</source>
        <translation>pas de bric-à-brac</translation>
    </message>
    <message>
        <source>no twisty dungeon</source>
        <translation>pas de donjon sinueux</translation>
    </message>
    <message>
        <source>Base cell name :</source>
        <translation>Cellule de base :</translation>
    </message>
    <message>
        <source>Ouput file name: </source>
        <translation>Fichier de sortie :</translation>
    </message>
    <message>
        <source>Enter file name</source>
        <translation>Saisir le nom du fichier</translation>
    </message>
    <message>
        <source>Choose file name</source>
        <translation>Choisir le nom du fichier</translation>
    </message>
    <message>
        <source>Horizontal cells # </source>
        <translation>Cellules horiz. #</translation>
    </message>
    <message>
        <source>Vertical levels #</source>
        <translation>Niveaux vert. #</translation>
    </message>
    <message>
        <source>Start level at #</source>
        <translation>Niveau initial #</translation>
    </message>
    <message>
        <source>Delete temporary files</source>
        <translation>Supprimer les temporaires</translation>
    </message>
    <message>
        <source>Show batch processes</source>
        <translation>Afficher les processus batch</translation>
    </message>
    <message>
        <source>do not show batch processes</source>
        <translation>masquer les processus batch</translation>
    </message>
    <message>
        <source>show processes on taskbar</source>
        <translation>dans la barre des tâches</translation>
    </message>
    <message>
        <source>show batch processes</source>
        <translation>afficher les processus batch</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Erreur</translation>
    </message>
    <message>
        <source>Aborting...</source>
        <translation>Abandon en cours...</translation>
    </message>
    <message>
        <source>Program name</source>
        <translation>Nom du programme</translation>
    </message>
    <message>
        <source>Inifile name</source>
        <translation>Nom du fichier ini</translation>
    </message>
    <message>
        <source>Cannot open file %1</source>
        <translation>Impossible d&apos;ouvrir le fichier %1</translation>
    </message>
    <message>
        <source>Cannot edit file %1: unknown text encoding</source>
        <translation>Impossible de modifier le fichier %1 : codage du texte inconnu</translation>
    </message>
    <message>
        <source>Editing %1</source>
        <translation>Modification de %1</translation>
    </message>
    <message>
        <source>Cannot create file %1</source>
        <translation>Impossible de créer le fichier %1</translation>
    </message>
</context>
<context>
    <name>TfrmOvrin</name>
    <message>
        <source>an OVRIN program</source>
        <translation>un programme OVRIN</translation>
    </message>
    <message>
        <source>(c) 2026 the authors</source>
        <translation>(c) 2026 les auteurs</translation>
    </message>
</context>
<context>
    <name>UserProgramFolder</name>
    <message>
        <source>Cannot create folder %1</source>
        <translation>Impossible de créer le dossier %1</translation>
    </message>
    <message>
        <source>Cannot read folder %1</source>
        <translation>Impossible de lire le dossier %1</translation>
    </message>
    <message>
        <source>Cannot link %1 to %2</source>
        <translation>Impossible de lier %1 à %2</translation>
    </message>
    <message>
        <source>Cannot copy %1 to %2</source>
        <translation>Impossible de copier %1 vers %2</translation>
    </message>
    <message>
        <source>Cannot remove broken link %1</source>
        <translation>Impossible de supprimer le lien cassé %1</translation>
    </message>
</context>
<context>
    <name>dg::ToolDialog</name>
    <message>
        <source>Commands</source>
        <translation>Commandes</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>État</translation>
    </message>
</context>
</TS>
