<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name>Application</name>
    <message>
        <source>Unknown error</source>
        <translation>Unbekannter Fehler</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>the batch file still runs; this run&apos;s wrapped batch file %1 stays</source>
        <translation>die Batchdatei läuft noch; die umhüllende Batchdatei dieses Laufs, %1, bleibt erhalten</translation>
    </message>
    <message>
        <source>the generator&apos;s batch file %1 could not be read, or the wrapped batch file %2 could not be written</source>
        <translation>die Batchdatei %1 des Generators konnte nicht gelesen oder die umhüllende Batchdatei %2 nicht geschrieben werden</translation>
    </message>
    <message>
        <source>Try &apos;%1 generate --help&apos;.</source>
        <translation>Mehr mit „%1 generate --help“.</translation>
    </message>
</context>
<context>
    <name>GenerateCommand</name>
    <message>
        <source>%1 must be a whole number from %2 to %3, not %4</source>
        <translation>%1 muss eine ganze Zahl von %2 bis %3 sein, nicht %4</translation>
    </message>
    <message>
        <source>the argument %1 is no Unicode text: it holds half of a surrogate pair</source>
        <translation>das Argument %1 ist kein Unicode-Text: es enthält ein halbes Surrogatpaar</translation>
    </message>
    <message>
        <source>unknown option %1</source>
        <translation>unbekannte Option %1</translation>
    </message>
    <message>
        <source>unexpected argument %1</source>
        <translation>unerwartetes Argument %1</translation>
    </message>
    <message>
        <source>option %1 takes no value</source>
        <translation>die Option %1 nimmt keinen Wert</translation>
    </message>
    <message>
        <source>option %1 needs a value</source>
        <translation>die Option %1 braucht einen Wert</translation>
    </message>
    <message>
        <source>--show must be hide, taskbar or show, not %1</source>
        <translation>--show muss hide, taskbar oder show sein, nicht %1</translation>
    </message>
    <message>
        <source>option %1 is required</source>
        <translation>die Option %1 ist erforderlich</translation>
    </message>
    <message>
        <source>no settings file %1 (the window makes one when it closes)</source>
        <translation>keine Einstellungsdatei %1 (das Fenster legt sie beim Schließen an)</translation>
    </message>
    <message>
        <source>cannot read the settings file %1</source>
        <translation>die Einstellungsdatei %1 kann nicht gelesen werden</translation>
    </message>
    <message>
        <source>no dungeon style %1 in %2 (it has no styles)</source>
        <translation>kein Dungeon-Stil %1 in %2 (sie hat keine Stile)</translation>
    </message>
    <message>
        <source>no dungeon style %1 in %2 (its styles: %3)</source>
        <translation>kein Dungeon-Stil %1 in %2 (ihre Stile: %3)</translation>
    </message>
    <message>
        <source>the base cell name (--cell) must not be empty</source>
        <translation>der Name der Basiszelle (--cell) darf nicht leer sein</translation>
    </message>
    <message>
        <source>the base cell name (--cell) must be UTF-8 text</source>
        <translation>der Name der Basiszelle (--cell) muss UTF-8-Text sein</translation>
    </message>
    <message>
        <source>the output file (--output) must not be empty</source>
        <translation>die Ausgabedatei (--output) darf nicht leer sein</translation>
    </message>
    <message>
        <source>the output file&apos;s path, or a name in it, is longer than the system allows: %1</source>
        <translation>der Pfad der Ausgabedatei oder ein Name darin ist länger, als das System erlaubt: %1</translation>
    </message>
    <message>
        <source>cannot make the output folder %1</source>
        <translation>der Ausgabeordner %1 kann nicht angelegt werden</translation>
    </message>
    <message>
        <source>Usage: %1 generate --style NAME --cell NAME --output FILE [options]
       %1 styles
</source>
        <extracomment>The first lines of --help; %1 is the program&apos;s name. The option names, the commands and the words in capitals stay as they are.</extracomment>
        <translation>Aufruf: %1 generate --style NAME --cell NAME --output DATEI [Optionen]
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
        <translation>Erzeugt einen Dungeon mit dem Generator eines Stils, wie der Knopf „Generieren“,
aber ohne Fenster.
„styles“ listet die Dungeon-Stile der Einstellungsdatei auf, ein Name je Zeile.

  --style NAME              der Dungeon-Stil, wie die Einstellungsdatei ihn nennt
  --cell NAME               der Name der Basiszelle
  --output DATEI            die Ausgabedatei; „.esp“ wird angehängt, wenn sie eine
                            andere Endung hat; keine Leerzeichen; ihr Ordner wird
                            angelegt, wenn er fehlt
  --cells N                 horizontale Zellen, 1 bis 99
  --levels N                vertikale Ebenen, 1 bis 1000
  --start N                 Startebene, 0 bis 9999
  --no-treasure, --treasure      keine Schätze erzeugen, oder doch
  --no-monsters, --monsters      keine Monster erzeugen, oder doch
  --no-clutter, --clutter        keinen Kleinkram erzeugen, oder doch
  --no-twisty, --twisty          kein verwinkelter Dungeon, oder ein verwinkelter
  --keep-temporary-files, --delete-temporary-files
                            die Hilfsdateien im Ausgabeordner lassen, oder löschen
  --show hide|taskbar|show  wie der Generator und seine Batchdatei gezeigt werden
  -h, --help                dieser Text
  --version                 die Version des Programms

Was nicht angegeben ist, kommt aus der letzten Auswahl, die das Fenster in der
Einstellungsdatei gespeichert hat; die Einstellungsdatei wird nur gelesen. Der
Fortschritt geht auf die Standardfehlerausgabe.
Strg+C beendet das Beobachten, wie „Abbrechen“; die gestarteten Prozesse laufen weiter.

Rückgabewert: 0 die Ausgabedatei wurde erzeugt, 1 der Lauf ist gescheitert,
2 falsche Optionen oder Eingaben (nichts geschrieben), 130 durch Strg+C, SIGINT
oder SIGTERM beendet.
Ohne Argumente öffnet das Programm sein Fenster.
</translation>
    </message>
</context>
<context>
    <name>GenerationRun</name>
    <message>
        <source>Constructing command...</source>
        <translation>Befehl wird zusammengestellt...</translation>
    </message>
    <message>
        <source>Creating .TXT files...#%1</source>
        <extracomment>The status during the generator&apos;s work. The number of new .TXT files follows right behind the &quot;#&quot;: the command line prints a line for each new text up to it.</extracomment>
        <translation>.TXT-Dateien werden erzeugt...#%1</translation>
    </message>
    <message>
        <source>Creating files...</source>
        <translation>Dateien werden erzeugt...</translation>
    </message>
    <message>
        <source>Error creating bat file</source>
        <translation>Fehler beim Erzeugen der Batchdatei</translation>
    </message>
    <message>
        <source>Creating .ESP files...#%1</source>
        <extracomment>As &quot;Creating .TXT files...#%1&quot;: the number follows right behind the &quot;#&quot;.</extracomment>
        <translation>.ESP-Dateien werden erzeugt...#%1</translation>
    </message>
    <message>
        <source>Deleting temporary files...#%1</source>
        <extracomment>As &quot;Creating .TXT files...#%1&quot;: the number follows right behind the &quot;#&quot;.</extracomment>
        <translation>Temporäre Dateien werden gelöscht...#%1</translation>
    </message>
    <message>
        <source>Aborting...</source>
        <translation>Wird abgebrochen...</translation>
    </message>
</context>
<context>
    <name>IniWriteError</name>
    <message>
        <source>Unable to write to %1</source>
        <translation>%1 kann nicht geschrieben werden</translation>
    </message>
</context>
<context>
    <name>IoError</name>
    <message>
        <source>File not found</source>
        <translation>Datei nicht gefunden</translation>
    </message>
    <message>
        <source>File access denied</source>
        <translation>Dateizugriff verweigert</translation>
    </message>
    <message>
        <source>I/O error %1</source>
        <translation>E/A-Fehler %1</translation>
    </message>
    <message>
        <source>The folder %1 does not exist.</source>
        <translation>Der Ordner %1 existiert nicht.</translation>
    </message>
    <message>
        <source>The folder %1 does not exist: a part of its path is a file.</source>
        <translation>Der Ordner %1 existiert nicht: ein Teil seines Pfades ist eine Datei.</translation>
    </message>
    <message>
        <source>This user may not open the folder %1: check its permissions and those of the folders above it.</source>
        <translation>Dieser Benutzer darf den Ordner %1 nicht öffnen: Prüfen Sie seine Rechte und die der Ordner darüber.</translation>
    </message>
    <message>
        <source>The folder %1 cannot be opened: %2.</source>
        <translation>Der Ordner %1 kann nicht geöffnet werden: %2.</translation>
    </message>
    <message>
        <source>This user may not open the folder %1: check its permissions.</source>
        <translation>Dieser Benutzer darf den Ordner %1 nicht öffnen: Prüfen Sie seine Rechte.</translation>
    </message>
    <message>
        <source>The folder %1 cannot be opened (system error %2).</source>
        <translation>Der Ordner %1 kann nicht geöffnet werden (Systemfehler %2).</translation>
    </message>
</context>
<context>
    <name>LaunchError</name>
    <message>
        <source>gave the followingresult: %1</source>
        <translation>ergab folgendes Ergebnis: %1</translation>
    </message>
    <message>
        <source>The generator program %1 is a folder, not a program.</source>
        <translation>Das Generatorprogramm %1 ist ein Ordner, kein Programm.</translation>
    </message>
    <message>
        <source>The batch file %1 is a folder, not a file.</source>
        <translation>Die Batchdatei %1 ist ein Ordner, keine Datei.</translation>
    </message>
    <message>
        <source>SIGHUP, hang-up</source>
        <translation>SIGHUP, Verbindung beendet</translation>
    </message>
    <message>
        <source>SIGINT, interrupted</source>
        <translation>SIGINT, unterbrochen</translation>
    </message>
    <message>
        <source>SIGILL, illegal instruction</source>
        <translation>SIGILL, ungültiger Befehl</translation>
    </message>
    <message>
        <source>SIGABRT, aborted</source>
        <translation>SIGABRT, abgebrochen</translation>
    </message>
    <message>
        <source>SIGBUS, bus error</source>
        <translation>SIGBUS, Busfehler</translation>
    </message>
    <message>
        <source>SIGFPE, arithmetic error</source>
        <translation>SIGFPE, Rechenfehler</translation>
    </message>
    <message>
        <source>SIGKILL, killed</source>
        <translation>SIGKILL, abgewürgt</translation>
    </message>
    <message>
        <source>SIGSEGV, a crash: invalid memory access</source>
        <translation>SIGSEGV, ein Absturz: ungültiger Speicherzugriff</translation>
    </message>
    <message>
        <source>SIGPIPE, broken pipe</source>
        <translation>SIGPIPE, Pipe unterbrochen</translation>
    </message>
    <message>
        <source>SIGTERM, terminated</source>
        <translation>SIGTERM, beendet</translation>
    </message>
    <message>
        <source>It exited with status %1.</source>
        <translation>Es endete mit Status %1.</translation>
    </message>
    <message>
        <source>It exited with code %1.</source>
        <translation>Es endete mit Code %1.</translation>
    </message>
    <message>
        <source>It was ended by signal %1.</source>
        <translation>Es wurde durch Signal %1 beendet.</translation>
    </message>
    <message>
        <source>It was ended by signal %1 (%2).</source>
        <translation>Es wurde durch Signal %1 beendet (%2).</translation>
    </message>
    <message>
        <source>How it ended is not known.</source>
        <translation>Wie es endete, ist nicht bekannt.</translation>
    </message>
    <message>
        <source>It wrote nothing to its standard output or error.</source>
        <translation>Es schrieb nichts auf seine Standardausgabe oder Standardfehlerausgabe.</translation>
    </message>
    <message>
        <source>The last lines it wrote:</source>
        <translation>Die letzten Zeilen, die es schrieb:</translation>
    </message>
    <message>
        <source>Executing command:</source>
        <translation>Ausführen des Befehls:</translation>
    </message>
    <message>
        <source>The generator program %1 was not found.</source>
        <translation>Das Generatorprogramm %1 wurde nicht gefunden.</translation>
    </message>
    <message>
        <source>The batch file %1 was not found.</source>
        <translation>Die Batchdatei %1 wurde nicht gefunden.</translation>
    </message>
    <message>
        <source>The generator program %1 was not found: its folder does not exist.</source>
        <translation>Das Generatorprogramm %1 wurde nicht gefunden: Sein Ordner existiert nicht.</translation>
    </message>
    <message>
        <source>The batch file %1 was not found: its folder does not exist.</source>
        <translation>Die Batchdatei %1 wurde nicht gefunden: Ihr Ordner existiert nicht.</translation>
    </message>
    <message>
        <source>The generator program %1 was not found: the folder %2 does not exist.</source>
        <translation>Das Generatorprogramm %1 wurde nicht gefunden: Der Ordner %2 existiert nicht.</translation>
    </message>
    <message>
        <source>The batch file %1 was not found: the folder %2 does not exist.</source>
        <translation>Die Batchdatei %1 wurde nicht gefunden: Der Ordner %2 existiert nicht.</translation>
    </message>
    <message>
        <source>There was not enough memory to start the generator program %1.</source>
        <translation>Es war nicht genug Speicher frei, um das Generatorprogramm %1 zu starten.</translation>
    </message>
    <message>
        <source>There was not enough memory to start the batch file %1.</source>
        <translation>Es war nicht genug Speicher frei, um die Batchdatei %1 zu starten.</translation>
    </message>
    <message>
        <source>The system could not start the generator program %1.</source>
        <translation>Das System konnte das Generatorprogramm %1 nicht starten.</translation>
    </message>
    <message>
        <source>The system could not start the batch file %1.</source>
        <translation>Das System konnte die Batchdatei %1 nicht starten.</translation>
    </message>
    <message>
        <source>The generator program %1 ended without writing its batch file %2 or its list file %3.</source>
        <translation>Das Generatorprogramm %1 endete, ohne seine Batchdatei %2 oder seine Listendatei %3 zu schreiben.</translation>
    </message>
    <message>
        <source>The batch file %1 ended without making the output file %2.</source>
        <translation>Die Batchdatei %1 endete, ohne die Ausgabedatei %2 zu erzeugen.</translation>
    </message>
</context>
<context>
    <name>OutputName</name>
    <message>
        <source>please enter a valid filename.</source>
        <translation>bitte geben Sie einen gültigen Dateinamen ein.</translation>
    </message>
    <message>
        <source>The filename you selected (%1) contains spaces.</source>
        <translation>Der gewählte Dateiname (%1) enthält Leerzeichen.</translation>
    </message>
    <message>
        <source>Underlying programs cannot cope with spaces in the filename or directory name,</source>
        <translation>Die beteiligten Programme kommen mit Leerzeichen im Datei- oder Ordnernamen nicht zurecht,</translation>
    </message>
    <message>
        <source>The filename you selected (%1) is the name of a device.</source>
        <translation>Der gewählte Dateiname (%1) ist der Name eines Geräts.</translation>
    </message>
    <message>
        <source>Windows keeps CON, PRN, AUX, NUL, COM1 to COM9 and LPT1 to LPT9, with any extension, for devices,</source>
        <translation>Windows hält CON, PRN, AUX, NUL, COM1 bis COM9 und LPT1 bis LPT9, mit jeder Endung, für Geräte frei,</translation>
    </message>
    <message>
        <source>The filename you selected (%1) has no name before its extension.</source>
        <translation>Der gewählte Dateiname (%1) hat keinen Namen vor seiner Endung.</translation>
    </message>
    <message>
        <source>The generator names the dungeon&apos;s files after the output file&apos;s name,</source>
        <translation>Der Generator benennt die Dateien des Dungeons nach dem Namen der Ausgabedatei,</translation>
    </message>
    <message>
        <source>The filename you selected (%1) is longer than the system allows.</source>
        <translation>Der gewählte Dateiname (%1) ist länger, als das System erlaubt.</translation>
    </message>
    <message>
        <source>The system limits the length of a path and of each name in it,</source>
        <translation>Das System begrenzt die Länge eines Pfades und jedes Namens darin,</translation>
    </message>
</context>
<context>
    <name>StartFailure</name>
    <message>
        <source>Wine is needed to run a Windows generator. Install Wine (the Debian package &quot;wine&quot;) or set WINE to the Wine program.</source>
        <translation>Für einen Windows-Generator wird Wine gebraucht. Installieren Sie Wine (das Debian-Paket „wine“) oder setzen Sie WINE auf das Wine-Programm.</translation>
    </message>
    <message>
        <source>The generator program %1 is not executable: run chmod +x %2</source>
        <translation>Das Generatorprogramm %1 ist nicht ausführbar: Führen Sie chmod +x %2 aus</translation>
    </message>
    <message>
        <source>The generator program %1 may not be run by this user: check the permissions of the file and of its folders.</source>
        <translation>Dieser Benutzer darf das Generatorprogramm %1 nicht ausführen: Prüfen Sie die Rechte der Datei und ihrer Ordner.</translation>
    </message>
    <message>
        <source>The batch file %1 may not be read by this user: check the permissions of the file and of its folders.</source>
        <translation>Dieser Benutzer darf die Batchdatei %1 nicht lesen: Prüfen Sie die Rechte der Datei und ihrer Ordner.</translation>
    </message>
    <message>
        <source>The generator program %1 is not in a form this system can run: a script needs a first line such as #!/bin/sh, a program must be built for this system.</source>
        <translation>Das Generatorprogramm %1 liegt nicht in einer Form vor, die dieses System ausführen kann: Ein Skript braucht eine erste Zeile wie #!/bin/sh, ein Programm muss für dieses System gebaut sein.</translation>
    </message>
    <message>
        <source>The batch file %1 is not in a form this system can run: a script needs a first line such as #!/bin/sh, a program must be built for this system.</source>
        <translation>Die Batchdatei %1 liegt nicht in einer Form vor, die dieses System ausführen kann: Ein Skript braucht eine erste Zeile wie #!/bin/sh, ein Programm muss für dieses System gebaut sein.</translation>
    </message>
    <message>
        <source>Access to the generator program %1 was denied.</source>
        <translation>Der Zugriff auf das Generatorprogramm %1 wurde verweigert.</translation>
    </message>
    <message>
        <source>Access to the batch file %1 was denied.</source>
        <translation>Der Zugriff auf die Batchdatei %1 wurde verweigert.</translation>
    </message>
    <message>
        <source>The generator program %1 is not a program that Windows can run.</source>
        <translation>Das Generatorprogramm %1 ist kein Programm, das Windows ausführen kann.</translation>
    </message>
    <message>
        <source>The batch file %1 is not a program that Windows can run.</source>
        <translation>Die Batchdatei %1 ist kein Programm, das Windows ausführen kann.</translation>
    </message>
</context>
<context>
    <name>TfrmConfig</name>
    <message>
        <source>Configure supported dungeon styles</source>
        <translation>Unterstützte Dungeon-Stile einrichten</translation>
    </message>
    <message>
        <source>Dungeon style</source>
        <translation>Dungeon-Stil</translation>
    </message>
    <message>
        <source>Program name</source>
        <translation>Programmname</translation>
    </message>
    <message>
        <source>Inifile name</source>
        <translation>Name der Inidatei</translation>
    </message>
    <message>
        <source>Dungeon styles</source>
        <translation>Dungeon-Stile</translation>
    </message>
</context>
<context>
    <name>TfrmInifiles</name>
    <message>
        <source>Edititng infile</source>
        <translation>Inidatei bearbeiten</translation>
    </message>
    <message>
        <source>Style inifile editor</source>
        <translation>Editor für Stil-Inidateien</translation>
    </message>
    <message>
        <source>Inifile text</source>
        <translation>Text der Inidatei</translation>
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
        <translation>Programm beenden</translation>
    </message>
    <message>
        <source>Generate dungeon</source>
        <translation>Dungeon generieren</translation>
    </message>
    <message>
        <source>Abort!</source>
        <translation>Abbrechen!</translation>
    </message>
    <message>
        <source>Configure supported dungeon styles</source>
        <translation>Unterstützte Dungeon-Stile einrichten</translation>
    </message>
    <message>
        <source>Edit selected dungeon inifile</source>
        <translation>Inidatei des gewählten Dungeon-Stils bearbeiten</translation>
    </message>
    <message>
        <source>Dungeon style</source>
        <translation>Dungeon-Stil</translation>
    </message>
    <message>
        <source>Dungeon styles</source>
        <translation>Dungeon-Stile</translation>
    </message>
    <message>
        <source>Switches</source>
        <translation>Schalter</translation>
    </message>
    <message>
        <source>turn off treasure generation</source>
        <translation>keine Schätze erzeugen</translation>
    </message>
    <message>
        <source>turn off monster generation</source>
        <translation>keine Monster erzeugen</translation>
    </message>
    <message>
        <source>turn off clutter generation</source>
        <translation>keinen Kleinkram erzeugen</translation>
    </message>
    <message>
        <source>no twisty dungeon</source>
        <translation>kein verwinkelter Dungeon</translation>
    </message>
    <message>
        <source>Base cell name :</source>
        <translation>Basiszelle:</translation>
    </message>
    <message>
        <source>Ouput file name: </source>
        <translation>Ausgabedatei:</translation>
    </message>
    <message>
        <source>Enter file name</source>
        <translation>Dateinamen eingeben</translation>
    </message>
    <message>
        <source>Choose file name</source>
        <translation>Dateinamen wählen</translation>
    </message>
    <message>
        <source>Horizontal cells # </source>
        <translation>Zellen horiz. #</translation>
    </message>
    <message>
        <source>Vertical levels #</source>
        <translation>Ebenen vert. #</translation>
    </message>
    <message>
        <source>Start level at #</source>
        <translation>Startebene #</translation>
    </message>
    <message>
        <source>Delete temporary files</source>
        <translation>Temporäre Dateien löschen</translation>
    </message>
    <message>
        <source>Show batch processes</source>
        <translation>Batch-Prozesse anzeigen</translation>
    </message>
    <message>
        <source>do not show batch processes</source>
        <translation>Batch-Prozesse verbergen</translation>
    </message>
    <message>
        <source>show processes on taskbar</source>
        <translation>Prozesse in der Taskleiste</translation>
    </message>
    <message>
        <source>show batch processes</source>
        <translation>Batch-Prozesse anzeigen</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>Aborting...</source>
        <translation>Wird abgebrochen...</translation>
    </message>
    <message>
        <source>Program name</source>
        <translation>Programmname</translation>
    </message>
    <message>
        <source>Inifile name</source>
        <translation>Name der Inidatei</translation>
    </message>
    <message>
        <source>Cannot open file %1</source>
        <translation>Die Datei %1 kann nicht geöffnet werden</translation>
    </message>
    <message>
        <source>Cannot edit file %1: unknown text encoding</source>
        <translation>Die Datei %1 kann nicht bearbeitet werden: unbekannte Textkodierung</translation>
    </message>
    <message>
        <source>Editing %1</source>
        <translation>%1 bearbeiten</translation>
    </message>
    <message>
        <source>Cannot create file %1</source>
        <translation>Die Datei %1 kann nicht angelegt werden</translation>
    </message>
</context>
<context>
    <name>TfrmOvrin</name>
    <message>
        <source>an OVRIN program</source>
        <translation>ein OVRIN-Programm</translation>
    </message>
    <message>
        <source>(c) 2026 the authors</source>
        <translation>(c) 2026 die Autoren</translation>
    </message>
</context>
<context>
    <name>UserProgramFolder</name>
    <message>
        <source>Cannot create folder %1</source>
        <translation>Der Ordner %1 kann nicht angelegt werden</translation>
    </message>
    <message>
        <source>Cannot read folder %1</source>
        <translation>Der Ordner %1 kann nicht gelesen werden</translation>
    </message>
    <message>
        <source>Cannot link %1 to %2</source>
        <translation>%1 kann nicht mit %2 verknüpft werden</translation>
    </message>
    <message>
        <source>Cannot copy %1 to %2</source>
        <translation>%1 kann nicht nach %2 kopiert werden</translation>
    </message>
    <message>
        <source>Cannot remove broken link %1</source>
        <translation>Die defekte Verknüpfung %1 kann nicht entfernt werden</translation>
    </message>
</context>
<context>
    <name>dg::ToolDialog</name>
    <message>
        <source>Commands</source>
        <translation>Befehle</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Status</translation>
    </message>
</context>
</TS>
