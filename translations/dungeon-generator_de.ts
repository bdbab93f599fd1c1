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
    <name>BatchCommand</name>
    <message>
        <source>Run %1 of %2: %3 -&gt; %4</source>
        <translation>Lauf %1 von %2: %3 -&gt; %4</translation>
    </message>
    <message>
        <source>cannot read the list file %1</source>
        <translation>die Listendatei %1 kann nicht gelesen werden</translation>
    </message>
</context>
<context>
    <name>BatchRun</name>
    <message>
        <source>Waiting for the batch file of run %1 to end...</source>
        <translation>Es wird auf das Ende der Batchdatei von Lauf %1 gewartet...</translation>
    </message>
    <message>
        <source>The output folder %1 cannot be made.</source>
        <translation>Der Ausgabeordner %1 kann nicht angelegt werden.</translation>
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
        <source>Try &apos;%1 --help&apos;.</source>
        <translation>Mehr mit „%1 --help“.</translation>
    </message>
    <message>
        <source>unknown command %1</source>
        <translation>unbekannter Befehl %1</translation>
    </message>
    <message>
        <source>runs are not being recorded: %1: %2</source>
        <translation>Läufe werden nicht aufgezeichnet: %1: %2</translation>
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
        <source>Without arguments it shows this text and exits with status 2;
dungeon-generator.exe beside it opens the window.
</source>
        <extracomment>The last lines of the console companion&apos;s --help, instead of the line about the window. &quot;dungeon-generator.exe&quot; stays as it is.</extracomment>
        <translation>Ohne Argumente zeigt es diesen Text und endet mit dem Status 2;
dungeon-generator.exe daneben öffnet das Fenster.
</translation>
    </message>
    <message>
        <source>options --cell and --output do not go with --batch: the list file gives them</source>
        <translation>die Optionen --cell und --output passen nicht zu --batch: die Listendatei gibt sie vor</translation>
    </message>
    <message>
        <source>option %1 goes with --batch only</source>
        <translation>die Option %1 gilt nur zusammen mit --batch</translation>
    </message>
    <message>
        <source>Usage: %1 generate --style NAME --cell NAME --output FILE [options]
       %1 generate [--style NAME] --batch FILE [options]
       %1 styles
       %1 presets
       %1 runs [--show N] [--json]
</source>
        <extracomment>The first lines of --help; %1 is the program&apos;s name. The option names, the commands and the words in capitals stay as they are.</extracomment>
        <translation>Aufruf: %1 generate --style NAME --cell NAME --output DATEI [Optionen]
        %1 generate [--style NAME] --batch DATEI [Optionen]
        %1 styles
        %1 presets
        %1 runs [--show N] [--json]
</translation>
    </message>
    <message>
        <source>Makes a dungeon with a style&apos;s generator, as the Generate button does, without a window.
&quot;styles&quot; lists the dungeon styles of the settings file, one name a line;
&quot;presets&quot; lists the presets of the presets file, one name a line.
&quot;runs&quot; lists the recorded runs of the window and of generate, newest first.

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
  --preset NAME             a preset&apos;s choices for what no option gives (the style too)
  --batch FILE              several runs: a line &quot;cell&lt;Tab&gt;output&quot; each, in place of
                            --cell and --output; a summary on standard output
  --overwrite               with --batch: output files that exist may be replaced
  --stop-on-failure         with --batch: a failed run ends the batch
  --show N                  runs: the Nth newest run whole, its output included
  --json                    runs: the records as the runs file stores them
  -h, --help                this text
  --version                 the program&apos;s version

What is not given comes from the last choices the window stored in the settings
file; the settings file is only read. Progress goes to standard error.
Ctrl+C stops the watching, as Abort does; the processes started go on.

Exit status: 0 the output file was made (with --batch: every one), 1 the run failed,
2 bad options or input (nothing written), 130 stopped by Ctrl+C, SIGINT or SIGTERM.
Without arguments the program opens its window.
</source>
        <extracomment>The rest of --help. The option names, the command &quot;styles&quot; and the values of --show stay as they are; keep the descriptions in one column, and the lines no longer than the longest English one.</extracomment>
        <translation>Erzeugt einen Dungeon mit dem Generator eines Stils, wie der Knopf „Generieren“,
aber ohne Fenster.
„styles“ listet die Dungeon-Stile der Einstellungsdatei auf, ein Name je Zeile;
„presets“ listet die Voreinstellungen der Voreinstellungsdatei auf, ein Name je Zeile.
„runs“ listet die aufgezeichneten Läufe des Fensters und von generate auf, neueste
zuerst.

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
  --preset NAME             die Auswahl einer Voreinstellung für alles, was keine
                            Option angibt (auch den Stil)
  --batch DATEI             mehrere Läufe: je eine Zeile „Zelle&lt;Tab&gt;Ausgabe“, statt
                            --cell und --output; eine Zusammenfassung auf der
                            Standardausgabe
  --overwrite               mit --batch: vorhandene Ausgabedateien dürfen ersetzt werden
  --stop-on-failure         mit --batch: ein fehlgeschlagener Lauf beendet die Serie
  --show N                  runs: der N.-neueste Lauf vollständig, mit seiner Ausgabe
  --json                    runs: die Einträge, wie die Laufdatei sie speichert
  -h, --help                dieser Text
  --version                 die Version des Programms

Was nicht angegeben ist, kommt aus der letzten Auswahl, die das Fenster in der
Einstellungsdatei gespeichert hat; die Einstellungsdatei wird nur gelesen. Der
Fortschritt geht auf die Standardfehlerausgabe.
Strg+C beendet das Beobachten, wie „Abbrechen“; die gestarteten Prozesse laufen weiter.

Rückgabewert: 0 die Ausgabedatei wurde erzeugt (mit --batch: jede), 1 der Lauf ist
gescheitert, 2 falsche Optionen oder Eingaben (nichts geschrieben), 130 durch Strg+C,
SIGINT oder SIGTERM beendet.
Ohne Argumente öffnet das Programm sein Fenster.
</translation>
    </message>
    <message>
        <source>option --style is required: the preset %1 names no style</source>
        <translation>die Option --style ist erforderlich: die Voreinstellung %1 nennt keinen Stil</translation>
    </message>
    <message>
        <source>options --cell and --output are required</source>
        <translation>die Optionen --cell und --output sind erforderlich</translation>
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
    <name>Presets</name>
    <message>
        <source>cannot read the presets file %1</source>
        <translation>die Voreinstellungsdatei %1 kann nicht gelesen werden</translation>
    </message>
    <message>
        <source>no preset &apos;%1&apos; in %2 (it has no presets)</source>
        <translation>keine Voreinstellung „%1“ in %2 (sie hat keine Voreinstellungen)</translation>
    </message>
    <message>
        <source>no preset &apos;%1&apos; in %2 (its presets: %3)</source>
        <translation>keine Voreinstellung „%1“ in %2 (ihre Voreinstellungen: %3)</translation>
    </message>
    <message>
        <source>the preset &apos;%1&apos; holds %2=%3, which cannot be used</source>
        <translation>die Voreinstellung „%1“ enthält %2=%3, was nicht verwendbar ist</translation>
    </message>
    <message>
        <source>the dungeon style &apos;%1&apos; of the preset &apos;%2&apos; no longer exists in %3</source>
        <translation>der Dungeon-Stil „%1“ der Voreinstellung „%2“ existiert in %3 nicht mehr</translation>
    </message>
    <message>
        <source>unexpected argument &apos;%1&apos;</source>
        <translation>unerwartetes Argument „%1“</translation>
    </message>
    <message>
        <source>Try &apos;%1 presets --help&apos;.</source>
        <translation>Mehr mit „%1 presets --help“.</translation>
    </message>
</context>
<context>
    <name>RunText</name>
    <message>
        <source>yes</source>
        <translation>ja</translation>
    </message>
    <message>
        <source>no</source>
        <translation>nein</translation>
    </message>
    <message>
        <source>Started</source>
        <translation>Gestartet</translation>
    </message>
    <message>
        <source>Result</source>
        <translation>Ergebnis</translation>
    </message>
    <message>
        <source>Output file size</source>
        <translation>Größe der Ausgabedatei</translation>
    </message>
    <message>
        <source>%1 bytes</source>
        <translation>%1 Bytes</translation>
    </message>
    <message>
        <source>Ended in phase</source>
        <translation>Beendet in Phase</translation>
    </message>
    <message>
        <source>Launch code</source>
        <translation>Startcode</translation>
    </message>
    <message>
        <source>Launch failure</source>
        <translation>Startfehler</translation>
    </message>
    <message>
        <source>Reason</source>
        <translation>Grund</translation>
    </message>
    <message>
        <source>Duration</source>
        <translation>Dauer</translation>
    </message>
    <message>
        <source>%1 ms</source>
        <translation>%1 ms</translation>
    </message>
    <message>
        <source>Program version</source>
        <translation>Programmversion</translation>
    </message>
    <message>
        <source>Started from</source>
        <translation>Gestartet über</translation>
    </message>
    <message>
        <source>Style</source>
        <translation>Stil</translation>
    </message>
    <message>
        <source>Base cell name</source>
        <translation>Name der Basiszelle</translation>
    </message>
    <message>
        <source>Output file</source>
        <translation>Ausgabedatei</translation>
    </message>
    <message>
        <source>Horizontal cells</source>
        <translation>Horizontale Zellen</translation>
    </message>
    <message>
        <source>Vertical levels</source>
        <translation>Vertikale Ebenen</translation>
    </message>
    <message>
        <source>Start level</source>
        <translation>Startebene</translation>
    </message>
    <message>
        <source>Turn off treasure generation</source>
        <translation>Keine Schätze erzeugen</translation>
    </message>
    <message>
        <source>Turn off monster generation</source>
        <translation>Keine Monster erzeugen</translation>
    </message>
    <message>
        <source>Turn off clutter generation</source>
        <translation>Keinen Kleinkram erzeugen</translation>
    </message>
    <message>
        <source>No twisty dungeon</source>
        <translation>Kein verwinkelter Dungeon</translation>
    </message>
    <message>
        <source>Delete temporary files</source>
        <translation>Temporäre Dateien löschen</translation>
    </message>
    <message>
        <source>Show processes</source>
        <translation>Prozesse anzeigen</translation>
    </message>
    <message>
        <source>Generator command</source>
        <translation>Generatorbefehl</translation>
    </message>
    <message>
        <source>Batch file command</source>
        <translation>Befehl der Batchdatei</translation>
    </message>
    <message>
        <source>Batch file as started</source>
        <translation>Batchdatei wie gestartet</translation>
    </message>
    <message>
        <source>its end cut off</source>
        <translation>Ende abgeschnitten</translation>
    </message>
    <message>
        <source>Generator output</source>
        <translation>Ausgabe des Generators</translation>
    </message>
    <message>
        <source>Batch file output</source>
        <translation>Ausgabe der Batchdatei</translation>
    </message>
    <message>
        <source>not captured (shown processes, or not started)</source>
        <translation>nicht erfasst (angezeigte Prozesse oder nicht gestartet)</translation>
    </message>
    <message>
        <source>the first %1 bytes left out</source>
        <translation>die ersten %1 Bytes ausgelassen</translation>
    </message>
</context>
<context>
    <name>RunsCommand</name>
    <message>
        <source>dungeon-generator: runs are not being recorded: %1: %2
</source>
        <translation>dungeon-generator: Läufe werden nicht aufgezeichnet: %1: %2
</translation>
    </message>
    <message>
        <source>dungeon-generator: cannot read the runs file %1: %2
</source>
        <translation>dungeon-generator: die Laufdatei %1 kann nicht gelesen werden: %2
</translation>
    </message>
    <message>
        <source>dungeon-generator: %1 line(s) of %2 are no run&apos;s record and were passed over
</source>
        <translation>dungeon-generator: %1 Zeile(n) von %2 sind keine Lauf-Einträge und wurden übergangen
</translation>
    </message>
    <message>
        <source>dungeon-generator: there is no run %1 (%2 recorded)
</source>
        <translation>dungeon-generator: es gibt keinen Lauf %1 (%2 aufgezeichnet)
</translation>
    </message>
    <message>
        <source>dungeon-generator: no runs recorded yet in %1
</source>
        <translation>dungeon-generator: noch keine Läufe in %1 aufgezeichnet
</translation>
    </message>
    <message>
        <source>--show needs the number of a run: 1 for the newest</source>
        <translation>--show braucht die Nummer eines Laufs: 1 für den neuesten</translation>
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
    <message>
        <source>Several runs are going. Abort them and close the program?</source>
        <translation>Es sind mehrere Läufe im Gang. Alle abbrechen und das Programm schließen?</translation>
    </message>
    <message>
        <source>Run %1 of %2</source>
        <translation>Lauf %1 von %2</translation>
    </message>
    <message>
        <source>A run is going: start the list once it has ended.</source>
        <translation>Ein Lauf ist im Gang: Starten Sie die Liste, sobald er beendet ist.</translation>
    </message>
    <message>
        <source>Choose a dungeon style in the main window first.</source>
        <translation>Wählen Sie zuerst im Hauptfenster einen Dungeon-Stil.</translation>
    </message>
    <message>
        <source>A run is going: presets can be applied once it has ended.</source>
        <translation>Ein Lauf ist im Gang: Voreinstellungen können angewendet werden, sobald er beendet ist.</translation>
    </message>
    <message>
        <source>The dungeon style &quot;%1&quot; of this preset no longer exists: nothing was changed.</source>
        <translation>Der Dungeon-Stil „%1“ dieser Voreinstellung existiert nicht mehr: Es wurde nichts geändert.</translation>
    </message>
    <message>
        <source>The preset&apos;s value %1=%2 cannot be used: nothing was changed.</source>
        <translation>Der Wert %1=%2 der Voreinstellung ist nicht verwendbar: Es wurde nichts geändert.</translation>
    </message>
    <message>
        <source>The preset&apos;s number %1 cannot be typed into the field &quot;%2&quot;: nothing was changed.</source>
        <translation>Die Zahl %1 der Voreinstellung kann nicht in das Feld „%2“ eingetragen werden: Es wurde nichts geändert.</translation>
    </message>
    <message>
        <source>A run is in progress: its choices stay until it has ended.</source>
        <translation>Ein Lauf ist im Gang: Seine Auswahl bleibt, bis er beendet ist.</translation>
    </message>
    <message>
        <source>The dungeon style &quot;%1&quot; no longer exists: nothing was changed.</source>
        <translation>Der Dungeon-Stil „%1“ existiert nicht mehr: Es wurde nichts geändert.</translation>
    </message>
    <message>
        <source>The run has no output file: nothing was changed.</source>
        <translation>Der Lauf hat keine Ausgabedatei: Es wurde nichts geändert.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; cannot be typed into the field &quot;%2&quot;: nothing was changed.</source>
        <translation>„%1“ kann nicht in das Feld „%2“ eingetragen werden: Es wurde nichts geändert.</translation>
    </message>
</context>
<context>
    <name>TfrmOvrin</name>
    <message>
        <source>an OVRIN program</source>
        <translation>ein OVRIN-Programm</translation>
    </message>
    <message>
        <source>Dungeon Generator, version %1</source>
        <translation>Dungeon Generator, Version %1</translation>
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
    <message>
        <source>Cannot write %1</source>
        <translation>%1 kann nicht geschrieben werden</translation>
    </message>
</context>
<context>
    <name>dg::BatchWindow</name>
    <message>
        <source>Generate several</source>
        <translation>Mehrere generieren</translation>
    </message>
    <message>
        <source>R&amp;uns (base cell name, output file):</source>
        <translation>Lä&amp;ufe (Name der Basiszelle, Ausgabedatei):</translation>
    </message>
    <message>
        <source>Runs</source>
        <translation>Läufe</translation>
    </message>
    <message>
        <source>Base cell name</source>
        <translation>Name der Basiszelle</translation>
    </message>
    <message>
        <source>Output file</source>
        <translation>Ausgabedatei</translation>
    </message>
    <message>
        <source>Result</source>
        <translation>Ergebnis</translation>
    </message>
    <message>
        <source>&amp;Add row</source>
        <translation>Neue &amp;Zeile</translation>
    </message>
    <message>
        <source>Add row</source>
        <translation>Neue Zeile</translation>
    </message>
    <message>
        <source>Add an empty row (Alt+A)</source>
        <translation>Eine leere Zeile hinzufügen (Alt+Z)</translation>
    </message>
    <message>
        <source>Re&amp;move rows</source>
        <translation>Zeilen &amp;entfernen</translation>
    </message>
    <message>
        <source>Remove rows</source>
        <translation>Zeilen entfernen</translation>
    </message>
    <message>
        <source>Remove the selected rows (Alt+M, or Delete in the list)</source>
        <translation>Die gewählten Zeilen entfernen (Alt+E, oder Entf in der Liste)</translation>
    </message>
    <message>
        <source>C&amp;lear list</source>
        <translation>&amp;Liste leeren</translation>
    </message>
    <message>
        <source>Clear list</source>
        <translation>Liste leeren</translation>
    </message>
    <message>
        <source>Remove every row (Alt+L)</source>
        <translation>Alle Zeilen entfernen (Alt+L)</translation>
    </message>
    <message>
        <source>&amp;Paste lines</source>
        <translation>Zeilen e&amp;infügen</translation>
    </message>
    <message>
        <source>Paste lines</source>
        <translation>Zeilen einfügen</translation>
    </message>
    <message>
        <source>Add a row for each line &quot;cell&lt;Tab&gt;output&quot; of the clipboard (Alt+P, or Ctrl+V in the list)</source>
        <translation>Für jede Zeile „Zelle&lt;Tab&gt;Ausgabe“ der Zwischenablage eine Zeile hinzufügen (Alt+I, oder Strg+V in der Liste)</translation>
    </message>
    <message>
        <source>Numbered rows</source>
        <translation>Nummerierte Zeilen</translation>
    </message>
    <message>
        <source>Base &amp;name:</source>
        <translation>Basis&amp;name:</translation>
    </message>
    <message>
        <source>Base name for numbered rows</source>
        <translation>Basisname der nummerierten Zeilen</translation>
    </message>
    <message>
        <source>&amp;First number:</source>
        <translation>&amp;Startnummer:</translation>
    </message>
    <message>
        <source>First number</source>
        <translation>Startnummer</translation>
    </message>
    <message>
        <source>C&amp;ount:</source>
        <translation>&amp;Anzahl:</translation>
    </message>
    <message>
        <source>Count</source>
        <translation>Anzahl</translation>
    </message>
    <message>
        <source>Make numbered &amp;rows</source>
        <translation>Nummerierte Zeilen e&amp;rzeugen</translation>
    </message>
    <message>
        <source>Make numbered rows</source>
        <translation>Nummerierte Zeilen erzeugen</translation>
    </message>
    <message>
        <source>Add rows Name01, Name02... with output files beside the main window&apos;s output file (Alt+R)</source>
        <translation>Zeilen Name01, Name02... hinzufügen, mit Ausgabedateien neben der Ausgabedatei des Hauptfensters (Alt+R)</translation>
    </message>
    <message>
        <source>Stop the batch when a run &amp;fails</source>
        <translation>Serie beenden, wenn ein Lauf &amp;fehlschlägt</translation>
    </message>
    <message>
        <source>Stop the batch when a run fails</source>
        <translation>Serie beenden, wenn ein Lauf fehlschlägt</translation>
    </message>
    <message>
        <source>&amp;Generate all</source>
        <translation>Alle &amp;generieren</translation>
    </message>
    <message>
        <source>Generate all</source>
        <translation>Alle generieren</translation>
    </message>
    <message>
        <source>Check the list, then run every row (Alt+G)</source>
        <translation>Die Liste prüfen, dann jede Zeile ausführen (Alt+G)</translation>
    </message>
    <message>
        <source>S&amp;top after this run</source>
        <translation>Nach diesem Lauf s&amp;toppen</translation>
    </message>
    <message>
        <source>Stop after this run</source>
        <translation>Nach diesem Lauf stoppen</translation>
    </message>
    <message>
        <source>Let the current run finish and start no further one (Alt+T)</source>
        <translation>Den aktuellen Lauf zu Ende laufen lassen und keinen weiteren starten (Alt+T)</translation>
    </message>
    <message>
        <source>A&amp;bort</source>
        <translation>A&amp;bbrechen</translation>
    </message>
    <message>
        <source>Abort</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>End the current run&apos;s watching and the batch (Esc, Alt+B)</source>
        <translation>Das Beobachten des aktuellen Laufs und die Serie beenden (Esc, Alt+B)</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Close this window (Esc)</source>
        <translation>Dieses Fenster schließen (Esc)</translation>
    </message>
    <message>
        <source>Batch progress</source>
        <translation>Fortschritt der Serie</translation>
    </message>
    <message>
        <source>Run %v of %m</source>
        <translation>Lauf %v von %m</translation>
    </message>
    <message>
        <source>Batch status</source>
        <translation>Status der Serie</translation>
    </message>
    <message>
        <source>Batch summary</source>
        <translation>Zusammenfassung der Serie</translation>
    </message>
    <message numerus="yes">
        <source>Remove all %n rows of the list?</source>
        <translation>
            <numerusform>Die %n Zeile der Liste entfernen?</numerusform>
            <numerusform>Alle %n Zeilen der Liste entfernen?</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>... and %n more.</source>
        <translation>
            <numerusform>... und %n weitere.</numerusform>
            <numerusform>... und %n weitere.</numerusform>
        </translation>
    </message>
    <message>
        <source>Line %1: no tab between the base cell name and the output file.</source>
        <translation>Zeile %1: kein Tabulator zwischen dem Namen der Basiszelle und der Ausgabedatei.</translation>
    </message>
    <message>
        <source>Line %1: more than two columns.</source>
        <translation>Zeile %1: mehr als zwei Spalten.</translation>
    </message>
    <message numerus="yes">
        <source>%n line(s) made no row:</source>
        <translation>
            <numerusform>%n Zeile wurde nicht übernommen:</numerusform>
            <numerusform>%n Zeilen wurden nicht übernommen:</numerusform>
        </translation>
    </message>
    <message>
        <source>Type the base name of the numbered rows.</source>
        <translation>Geben Sie den Basisnamen der nummerierten Zeilen ein.</translation>
    </message>
    <message>
        <source>Choose an output file in the main window first: the numbered rows&apos; files go beside it.</source>
        <translation>Wählen Sie zuerst im Hauptfenster eine Ausgabedatei: Die Dateien der nummerierten Zeilen kommen daneben.</translation>
    </message>
    <message>
        <source>The list has no rows.</source>
        <translation>Die Liste hat keine Zeilen.</translation>
    </message>
    <message>
        <source>Row %1: the base cell name is empty.</source>
        <translation>Zeile %1: Der Name der Basiszelle ist leer.</translation>
    </message>
    <message>
        <source>Row %1: the output file is empty.</source>
        <translation>Zeile %1: Die Ausgabedatei ist leer.</translation>
    </message>
    <message>
        <source>Row %1: the output file %2 is not a full path.</source>
        <translation>Zeile %1: Die Ausgabedatei %2 ist kein vollständiger Pfad.</translation>
    </message>
    <message>
        <source>Row %1: %2</source>
        <translation>Zeile %1: %2</translation>
    </message>
    <message>
        <source>Row %1: writes the same output file as row %2.</source>
        <translation>Zeile %1: Schreibt dieselbe Ausgabedatei wie Zeile %2.</translation>
    </message>
    <message>
        <source>Row %1: %2 exists already.</source>
        <translation>Zeile %1: %2 existiert bereits.</translation>
    </message>
    <message>
        <source>Nothing was run. Mend these rows first:</source>
        <translation>Es wurde nichts ausgeführt. Berichtigen Sie zuerst diese Zeilen:</translation>
    </message>
    <message>
        <source>These output files exist already and will be replaced:</source>
        <translation>Diese Ausgabedateien existieren bereits und werden ersetzt:</translation>
    </message>
    <message>
        <source>Generate all the same?</source>
        <translation>Trotzdem alle generieren?</translation>
    </message>
    <message>
        <source>%1 of %2 made</source>
        <translation>%1 von %2 erzeugt</translation>
    </message>
    <message numerus="yes">
        <source>%n failed</source>
        <translation>
            <numerusform>%n fehlgeschlagen</numerusform>
            <numerusform>%n fehlgeschlagen</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n aborted</source>
        <translation>
            <numerusform>%n abgebrochen</numerusform>
            <numerusform>%n abgebrochen</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n not started</source>
        <translation>
            <numerusform>%n nicht gestartet</numerusform>
            <numerusform>%n nicht gestartet</numerusform>
        </translation>
    </message>
    <message>
        <source>Finished: %1</source>
        <translation>Fertig: %1</translation>
    </message>
    <message>
        <source>Run %1 of %2: %3</source>
        <translation>Lauf %1 von %2: %3</translation>
    </message>
    <message>
        <source>running</source>
        <translation>läuft</translation>
    </message>
    <message>
        <source>made</source>
        <translation>erzeugt</translation>
    </message>
    <message>
        <source>failed: %1</source>
        <translation>fehlgeschlagen: %1</translation>
    </message>
    <message>
        <source>aborted</source>
        <translation>abgebrochen</translation>
    </message>
    <message>
        <source>not started</source>
        <translation>nicht gestartet</translation>
    </message>
    <message>
        <source>(stopping after this run)</source>
        <translation>(stoppt nach diesem Lauf)</translation>
    </message>
    <message>
        <source>Runs are going. Abort them?</source>
        <translation>Es sind noch Läufe im Gang. Abbrechen?</translation>
    </message>
</context>
<context>
    <name>dg::PresetsWindow</name>
    <message>
        <source>Presets</source>
        <translation>Voreinstellungen</translation>
    </message>
    <message>
        <source>&amp;Presets:</source>
        <translation>&amp;Voreinstellungen:</translation>
    </message>
    <message>
        <source>&amp;Name:</source>
        <translation>&amp;Name:</translation>
    </message>
    <message>
        <source>Preset name</source>
        <translation>Name der Voreinstellung</translation>
    </message>
    <message>
        <source>&amp;Save current choices</source>
        <translation>Aktuelle Auswahl &amp;speichern</translation>
    </message>
    <message>
        <source>Save current choices</source>
        <translation>Aktuelle Auswahl speichern</translation>
    </message>
    <message>
        <source>Save the main window&apos;s choices under the name (Alt+S, or Enter in the name)</source>
        <translation>Die Auswahl des Hauptfensters unter dem Namen speichern (Alt+S, oder Enter im Namensfeld)</translation>
    </message>
    <message>
        <source>&amp;Apply</source>
        <translation>&amp;Anwenden</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Anwenden</translation>
    </message>
    <message>
        <source>Set the main window&apos;s choices to the selected preset (Alt+A, or Enter in the list)</source>
        <translation>Die Auswahl des Hauptfensters auf die gewählte Voreinstellung setzen (Alt+A, oder Enter in der Liste)</translation>
    </message>
    <message>
        <source>&amp;Rename</source>
        <translation>&amp;Umbenennen</translation>
    </message>
    <message>
        <source>Rename</source>
        <translation>Umbenennen</translation>
    </message>
    <message>
        <source>Give the selected preset the name typed (Alt+R)</source>
        <translation>Der gewählten Voreinstellung den eingegebenen Namen geben (Alt+U)</translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation>&amp;Löschen</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>Delete the selected preset (Alt+D, or Delete in the list)</source>
        <translation>Die gewählte Voreinstellung löschen (Alt+L, oder Entf in der Liste)</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Close this window (Esc)</source>
        <translation>Dieses Fenster schließen (Esc)</translation>
    </message>
    <message>
        <source>Presets status</source>
        <translation>Status der Voreinstellungen</translation>
    </message>
    <message>
        <source>The presets file %1 cannot be read.</source>
        <translation>Die Voreinstellungsdatei %1 kann nicht gelesen werden.</translation>
    </message>
    <message>
        <source>Type a name for the preset.</source>
        <translation>Geben Sie einen Namen für die Voreinstellung ein.</translation>
    </message>
    <message>
        <source>A preset&apos;s name must be one line without tabs or other control characters.</source>
        <translation>Der Name einer Voreinstellung muss eine Zeile ohne Tabulatoren oder andere Steuerzeichen sein.</translation>
    </message>
    <message>
        <source>A preset&apos;s name must be text.</source>
        <translation>Der Name einer Voreinstellung muss Text sein.</translation>
    </message>
    <message>
        <source>A preset&apos;s name may be at most %1 bytes long.</source>
        <translation>Der Name einer Voreinstellung darf höchstens %1 Bytes lang sein.</translation>
    </message>
    <message>
        <source>Replace the preset &quot;%1&quot; with the current choices?</source>
        <translation>Die Voreinstellung „%1“ durch die aktuelle Auswahl ersetzen?</translation>
    </message>
    <message>
        <source>Unable to write to %1</source>
        <translation>%1 kann nicht geschrieben werden</translation>
    </message>
    <message>
        <source>The presets file cannot hold the name &quot;%1&quot; as it is.</source>
        <translation>Die Voreinstellungsdatei kann den Namen „%1“ so nicht aufnehmen.</translation>
    </message>
    <message>
        <source>Saved the current choices as &quot;%1&quot;.</source>
        <translation>Die aktuelle Auswahl wurde als „%1“ gespeichert.</translation>
    </message>
    <message>
        <source>A run is going: presets can be applied once it has ended.</source>
        <translation>Ein Lauf ist im Gang: Voreinstellungen können angewendet werden, sobald er beendet ist.</translation>
    </message>
    <message>
        <source>The preset &quot;%1&quot; is no longer in the presets file.</source>
        <translation>Die Voreinstellung „%1“ ist nicht mehr in der Voreinstellungsdatei.</translation>
    </message>
    <message>
        <source>Applied the preset &quot;%1&quot;.</source>
        <translation>Die Voreinstellung „%1“ wurde angewendet.</translation>
    </message>
    <message>
        <source>There is a preset &quot;%1&quot; already: delete it first, or choose another name.</source>
        <translation>Es gibt bereits eine Voreinstellung „%1“: Löschen Sie sie zuerst oder wählen Sie einen anderen Namen.</translation>
    </message>
    <message>
        <source>The preset &quot;%1&quot; could not be renamed to &quot;%2&quot;.</source>
        <translation>Die Voreinstellung „%1“ konnte nicht in „%2“ umbenannt werden.</translation>
    </message>
    <message>
        <source>Renamed the preset &quot;%1&quot; to &quot;%2&quot;.</source>
        <translation>Die Voreinstellung „%1“ wurde in „%2“ umbenannt.</translation>
    </message>
    <message>
        <source>Delete the preset &quot;%1&quot;?</source>
        <translation>Die Voreinstellung „%1“ löschen?</translation>
    </message>
    <message>
        <source>Deleted the preset &quot;%1&quot;.</source>
        <translation>Die Voreinstellung „%1“ wurde gelöscht.</translation>
    </message>
</context>
<context>
    <name>dg::RunsWindow</name>
    <message>
        <source>made</source>
        <translation>erzeugt</translation>
    </message>
    <message>
        <source>failed</source>
        <translation>fehlgeschlagen</translation>
    </message>
    <message>
        <source>not started</source>
        <translation>nicht gestartet</translation>
    </message>
    <message>
        <source>aborted</source>
        <translation>abgebrochen</translation>
    </message>
    <message>
        <source>running</source>
        <translation>läuft</translation>
    </message>
    <message>
        <source>%1 ms</source>
        <translation>%1 ms</translation>
    </message>
    <message>
        <source>%1 s</source>
        <translation>%1 s</translation>
    </message>
    <message>
        <source>%1 min %2 s</source>
        <translation>%1 min %2 s</translation>
    </message>
    <message>
        <source>Runs</source>
        <translation>Läufe</translation>
    </message>
    <message>
        <source>Every recorded run of the program, newest first</source>
        <translation>Alle aufgezeichneten Läufe des Programms, neueste zuerst</translation>
    </message>
    <message>
        <source>Runs, newest first</source>
        <translation>Läufe, neueste zuerst</translation>
    </message>
    <message>
        <source>Started</source>
        <translation>Gestartet</translation>
    </message>
    <message>
        <source>Style</source>
        <translation>Stil</translation>
    </message>
    <message>
        <source>Base cell name</source>
        <translation>Name der Basiszelle</translation>
    </message>
    <message>
        <source>Output file</source>
        <translation>Ausgabedatei</translation>
    </message>
    <message>
        <source>Result</source>
        <translation>Ergebnis</translation>
    </message>
    <message>
        <source>Duration</source>
        <translation>Dauer</translation>
    </message>
    <message>
        <source>Details of the selected run</source>
        <translation>Details des gewählten Laufs</translation>
    </message>
    <message>
        <source>&amp;Use these choices</source>
        <translation>Diese &amp;Auswahl übernehmen</translation>
    </message>
    <message>
        <source>Sets the main window&apos;s style, fields, switches and show mode to this run&apos;s (Alt+U)</source>
        <translation>Setzt Stil, Felder, Schalter und Anzeigeart des Hauptfensters auf die dieses Laufs (Alt+A)</translation>
    </message>
    <message>
        <source>&amp;Open output folder</source>
        <translation>Ausgabe&amp;ordner öffnen</translation>
    </message>
    <message>
        <source>Opens this run&apos;s output folder in the file manager (Alt+O)</source>
        <translation>Öffnet den Ausgabeordner dieses Laufs im Dateimanager (Alt+O)</translation>
    </message>
    <message>
        <source>Copy command &amp;line</source>
        <translation>&amp;Befehlszeile kopieren</translation>
    </message>
    <message>
        <source>Copies the command line that repeats this run (Alt+L)</source>
        <translation>Kopiert die Befehlszeile, die diesen Lauf wiederholt (Alt+B)</translation>
    </message>
    <message>
        <source>Copy &amp;generator command</source>
        <translation>&amp;Generatorbefehl kopieren</translation>
    </message>
    <message>
        <source>Copies the generator&apos;s command line as this run started it (Alt+G)</source>
        <translation>Kopiert die Befehlszeile des Generators, wie dieser Lauf sie gestartet hat (Alt+G)</translation>
    </message>
    <message>
        <source>Runs are not being recorded: %1 cannot be written (%2).</source>
        <translation>Läufe werden nicht aufgezeichnet: %1 kann nicht geschrieben werden (%2).</translation>
    </message>
    <message>
        <source>The runs file %1 cannot be read (%2).</source>
        <translation>Die Laufdatei %1 kann nicht gelesen werden (%2).</translation>
    </message>
    <message numerus="yes">
        <source>%n line(s) of the runs file are no run&apos;s record and are left out.</source>
        <translation>
            <numerusform>%n Zeile der Laufdatei ist kein Lauf-Eintrag und wird ausgelassen.</numerusform>
            <numerusform>%n Zeilen der Laufdatei sind keine Lauf-Einträge und werden ausgelassen.</numerusform>
        </translation>
    </message>
    <message>
        <source>The output folder %1 does not exist.</source>
        <translation>Der Ausgabeordner %1 existiert nicht.</translation>
    </message>
    <message>
        <source>The output folder %1 could not be opened.</source>
        <translation>Der Ausgabeordner %1 konnte nicht geöffnet werden.</translation>
    </message>
    <message>
        <source>This run&apos;s choices hold a line break or another control character, which the command interpreter cannot take: there is no command line for it.</source>
        <translation>Die Auswahl dieses Laufs enthält einen Zeilenumbruch oder ein anderes Steuerzeichen, das der Befehlsinterpreter nicht verarbeiten kann: Es gibt keine Befehlszeile dafür.</translation>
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
<context>
    <name>dg::cli</name>
    <message>
        <source>%n line(s) of the list file make no run:</source>
        <translation>%n Zeile(n) der Listendatei ergeben keinen Lauf:</translation>
    </message>
    <message>
        <source>line %1: no tab between the base cell name and the output file</source>
        <translation>Zeile %1: kein Tabulator zwischen dem Namen der Basiszelle und der Ausgabedatei</translation>
    </message>
    <message>
        <source>line %1: more than two columns</source>
        <translation>Zeile %1: mehr als zwei Spalten</translation>
    </message>
    <message>
        <source>... and %n more</source>
        <translation>... und %n weitere</translation>
    </message>
    <message>
        <source>the list file holds no runs</source>
        <translation>die Listendatei enthält keine Läufe</translation>
    </message>
    <message>
        <source>line %1: %2</source>
        <translation>Zeile %1: %2</translation>
    </message>
    <message>
        <source>the list file&apos;s runs cannot go as they are:</source>
        <translation>die Läufe der Listendatei können so nicht ausgeführt werden:</translation>
    </message>
    <message>
        <source>line %1: writes %2, as line %3 does</source>
        <translation>Zeile %1: schreibt %2, wie auch Zeile %3</translation>
    </message>
    <message>
        <source>line %1: %2 exists already (--overwrite replaces it)</source>
        <translation>Zeile %1: %2 existiert bereits (--overwrite ersetzt sie)</translation>
    </message>
    <message>
        <source>line %1: %2 cannot be written</source>
        <translation>Zeile %1: %2 kann nicht geschrieben werden</translation>
    </message>
</context>
<context>
    <name>std</name>
    <message>
        <source>made</source>
        <translation>erzeugt</translation>
    </message>
    <message>
        <source>failed</source>
        <translation>fehlgeschlagen</translation>
    </message>
    <message>
        <source>aborted</source>
        <translation>abgebrochen</translation>
    </message>
    <message>
        <source>not started</source>
        <translation>nicht gestartet</translation>
    </message>
    <message>
        <source>%1 of %2 made</source>
        <translation>%1 von %2 erzeugt</translation>
    </message>
    <message>
        <source>%n failed</source>
        <translation>%n fehlgeschlagen</translation>
    </message>
    <message>
        <source>%n aborted</source>
        <translation>%n abgebrochen</translation>
    </message>
    <message>
        <source>%n not started</source>
        <translation>%n nicht gestartet</translation>
    </message>
</context>
</TS>
