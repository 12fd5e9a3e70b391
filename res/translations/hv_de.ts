<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>AboutDlg</name>
    <message>
        <source>About %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Developed by</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Conception and Design</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Translations</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Software Development &amp;amp; Testing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Libraries and Modules</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>License terms</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>View our license terms</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>https://lumarel.example/license</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>AmbitusViewSchemaController</name>
    <message>
        <source>Transparency: %1%</source>
        <translation>Transparenz: %1%</translation>
    </message>
</context>
<context>
    <name>AnalyzerInputOptionsDialog</name>
    <message>
        <source>Analyzer Settings</source>
        <translation>Analyse-Einstellungen</translation>
    </message>
    <message>
        <source>Spectral Analysis</source>
        <translation>Spektralanalyse</translation>
    </message>
    <message>
        <source>Spectrogram Resolution:</source>
        <translation>Auflösung des Spektrogramms:</translation>
    </message>
    <message>
        <source>(8192 points per transform)</source>
        <translation>(8192 Punkte pro Transformation)</translation>
    </message>
    <message>
        <source>Spectrum Resolution:</source>
        <translation>Auflösung des Spektrums:</translation>
    </message>
    <message>
        <source>link time windows</source>
        <translation>Zeitfenster koppeln</translation>
    </message>
    <message>
        <source>Spectrogram</source>
        <translation>Spektrogramm</translation>
    </message>
    <message>
        <source>Spectrum</source>
        <translation>Spektrum</translation>
    </message>
    <message>
        <source>FFT Time Window:</source>
        <translation>FFT-Zeitfenster:</translation>
    </message>
    <message>
        <source>Updates per Second</source>
        <translation>Aktualisierungen pro Sekunde</translation>
    </message>
    <message>
        <source>Milliseconds</source>
        <translation>Millisekunden</translation>
    </message>
    <message>
        <source>Maximum Frequency Resolution</source>
        <translation>Maximale Frequenzauflösung</translation>
    </message>
    <message>
        <source>updates / second (83 ms, 3680 samples)</source>
        <translation>Aktualisierungen / Sekunde (83 ms, 3680 Samples)</translation>
    </message>
    <message>
        <source>FFT-Window Function:</source>
        <translation>FFT-Fensterfunktion:</translation>
    </message>
    <message>
        <source>Spectrum Averaging:</source>
        <translation>Mittelung des Spektrums:</translation>
    </message>
    <message>
        <source>LTAS Overlap:</source>
        <translation>LTAS-Überlappung:</translation>
    </message>
    <message>
        <source>Pitch Detection</source>
        <translation>Tonhöhenerkennung</translation>
    </message>
    <message>
        <source>Pitch Detection Time Window:</source>
        <translation>Zeitfenster der Tonhöhenerkennung:</translation>
    </message>
    <message>
        <source>updates / second</source>
        <translation>Aktualisierungen / Sekunde</translation>
    </message>
    <message>
        <source>Frequency range to detect:</source>
        <translation>Erkannter Frequenzbereich:</translation>
    </message>
    <message>
        <source>to</source>
        <translation>bis</translation>
    </message>
    <message>
        <source>Minimum Clarity:</source>
        <translation>Mindestklarheit:</translation>
    </message>
    <message>
        <source>Minimum Intensity:</source>
        <translation>Mindestintensität:</translation>
    </message>
    <message>
        <source>prefer harmonic fundamental</source>
        <translation>harmonischen Grundton bevorzugen</translation>
    </message>
    <message>
        <source>Profile:</source>
        <translation>Profil:</translation>
    </message>
    <message>
        <source>Manage Profile</source>
        <translation>Profil verwalten</translation>
    </message>
    <message>
        <source>Reload</source>
        <translation>Neu laden</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>Rename / Copy</source>
        <translation>Umbenennen / Kopieren</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>&lt;b&gt;Frequency Resolution = Analyzer Accuracy&lt;/b&gt;&lt;br/&gt;Difference in Hertz between two frequencies that the analyzer can distinguish.&lt;br/&gt;</source>
        <translation>&lt;b&gt;Frequenzauflösung = Genauigkeit der Analyse&lt;/b&gt;&lt;br/&gt;Abstand in Hertz zwischen zwei Frequenzen, die die Analyse noch unterscheiden kann.&lt;br/&gt;</translation>
    </message>
    <message>
        <source>Caution:</source>
        <translation>Achtung:</translation>
    </message>
    <message>
        <source> High accuracy requires more processing power and can slow down your computer.</source>
        <translation> Hohe Genauigkeit erfordert mehr Rechenleistung und kann den Computer verlangsamen.</translation>
    </message>
    <message>
        <source>&lt;b&gt;Spectrum Frequency Resolution&lt;/b&gt;&lt;br/&gt;The spectrum on the short-term view can use a higher frequency resolution&lt;br/&gt;than the spectrogram to enable very high precision measurements without&lt;br/&gt;slowing down the computer too much.</source>
        <translation>&lt;b&gt;Frequenzauflösung des Spektrums&lt;/b&gt;&lt;br/&gt;Das Spektrum in der Kurzzeitansicht kann eine höhere Frequenzauflösung&lt;br/&gt;als das Spektrogramm verwenden und so sehr genaue Messungen ermöglichen,&lt;br/&gt;ohne den Computer zu sehr zu verlangsamen.</translation>
    </message>
    <message>
        <source>&lt;b&gt;Time Window Format&lt;/b&gt;&lt;br/&gt;Specifies how the spectrum time window is entered: as updates per second,&lt;br/&gt;milliseconds, or maximum duration for the selected frequency resolution.&lt;br/&gt;This determines the tradeoff between temporal and frequency resolution.</source>
        <translation>&lt;b&gt;Format des Zeitfensters&lt;/b&gt;&lt;br/&gt;Legt fest, wie das Zeitfenster des Spektrums eingegeben wird: als Aktualisierungen pro Sekunde,&lt;br/&gt;in Millisekunden oder als größte Dauer für die gewählte Frequenzauflösung.&lt;br/&gt;Davon hängt der Kompromiss zwischen Zeit- und Frequenzauflösung ab.</translation>
    </message>
    <message>
        <source>&lt;b&gt;Spectrum Time Window Value&lt;/b&gt;&lt;br/&gt;Determines the effective time window from which each spectrum is calculated.&lt;br/&gt;More updates per second give better time resolution but lower frequency accuracy,&lt;br/&gt;while fewer updates per second give better frequency accuracy but lower time resolution.</source>
        <translation>&lt;b&gt;Wert des Zeitfensters&lt;/b&gt;&lt;br/&gt;Bestimmt das wirksame Zeitfenster, aus dem jedes Spektrum berechnet wird.&lt;br/&gt;Mehr Aktualisierungen pro Sekunde ergeben eine bessere Zeitauflösung, aber eine geringere Frequenzgenauigkeit,&lt;br/&gt;weniger Aktualisierungen pro Sekunde eine bessere Frequenzgenauigkeit, aber eine geringere Zeitauflösung.</translation>
    </message>
    <message>
        <source>When checked, the spectrogram and spectrum share the same time window. Uncheck to set the spectrum time window independently for higher temporal precision in the short-term view.</source>
        <translation>Wenn aktiviert, teilen Spektrogramm und Spektrum dasselbe Zeitfenster. Deaktivieren, um das Zeitfenster des Spektrums für eine höhere zeitliche Genauigkeit in der Kurzzeitansicht getrennt einzustellen.</translation>
    </message>
    <message>
        <source>The window function is applied to each buffer to reduce frequency leakage. Refer to the documentation for more details.</source>
        <translation>Die Fensterfunktion wird auf jeden Puffer angewendet, um den Leck-Effekt zu verringern. Einzelheiten stehen in der Dokumentation.</translation>
    </message>
    <message>
        <source>&lt;b&gt;Spectrum Averaging Duration&lt;/b&gt;&lt;br/&gt;The spectrum is averaged over this sliding time window during recording&lt;br/&gt;and playback to reduce flickering. Shorter durations are more responsive&lt;br/&gt;to sudden changes but flicker more, while longer durations are more stable.</source>
        <translation>&lt;b&gt;Dauer der Spektrum-Mittelung&lt;/b&gt;&lt;br/&gt;Das Spektrum wird bei Aufnahme und Wiedergabe über dieses gleitende Zeitfenster&lt;br/&gt;gemittelt, um Flackern zu verringern. Kürzere Dauern folgen plötzlichen Änderungen&lt;br/&gt;schneller, flackern aber mehr; längere Dauern sind ruhiger.</translation>
    </message>
    <message>
        <source>&lt;b&gt;Long Term Average Spectrum Overlap&lt;/b&gt;&lt;br/&gt;Determines the number of spectral slices per second from which the LTAS&lt;br/&gt;is calculated as the average over the selected time range.</source>
        <translation>&lt;b&gt;Überlappung des Langzeit-Mittelwertspektrums&lt;/b&gt;&lt;br/&gt;Bestimmt die Zahl der Spektralschnitte pro Sekunde, aus denen das LTAS&lt;br/&gt;als Mittelwert über den gewählten Zeitbereich berechnet wird.</translation>
    </message>
    <message>
        <source>&lt;b&gt;Pitch Detection Time Window&lt;/b&gt;&lt;br/&gt;Displays the pitch detection time window as number of samples and the&lt;br/&gt;minimum detectable frequency. Longer time windows allow detection of&lt;br/&gt;lower frequencies but reduce temporal resolution.</source>
        <translation>&lt;b&gt;Zeitfenster der Tonhöhenerkennung&lt;/b&gt;&lt;br/&gt;Zeigt das Zeitfenster der Tonhöhenerkennung als Zahl der Samples und die&lt;br/&gt;kleinste erkennbare Frequenz. Längere Zeitfenster erkennen&lt;br/&gt;tiefere Frequenzen, verringern aber die Zeitauflösung.</translation>
    </message>
    <message>
        <source>&lt;b&gt;Lowest Frequency&lt;/b&gt;&lt;br/&gt;The pitch detection will ignore frequencies below this value,&lt;br/&gt;which helps avoid false detections from low-frequency noise.</source>
        <translation>&lt;b&gt;Tiefste Frequenz&lt;/b&gt;&lt;br/&gt;Die Tonhöhenerkennung übergeht Frequenzen unter diesem Wert,&lt;br/&gt;was Fehlerkennungen durch tieffrequentes Rauschen vermeidet.</translation>
    </message>
    <message>
        <source>&lt;b&gt;Highest Frequency&lt;/b&gt;&lt;br/&gt;The pitch detection will ignore frequencies above this value,&lt;br/&gt;which helps avoid false detections from high-frequency noise.</source>
        <translation>&lt;b&gt;Höchste Frequenz&lt;/b&gt;&lt;br/&gt;Die Tonhöhenerkennung übergeht Frequenzen über diesem Wert,&lt;br/&gt;was Fehlerkennungen durch hochfrequentes Rauschen vermeidet.</translation>
    </message>
    <message>
        <source>&lt;b&gt;Minimum Clarity Threshold&lt;/b&gt;&lt;br/&gt;Sets the minimum clarity value required for accepting pitch detection results&lt;br/&gt;as valid. Higher values require more confident detections.</source>
        <translation>&lt;b&gt;Schwelle der Mindestklarheit&lt;/b&gt;&lt;br/&gt;Legt die Klarheit fest, die ein Ergebnis der Tonhöhenerkennung mindestens haben muss,&lt;br/&gt;um als gültig zu gelten. Höhere Werte verlangen sicherere Erkennungen.</translation>
    </message>
    <message>
        <source>&lt;b&gt;Minimum Intensity Threshold&lt;/b&gt;&lt;br/&gt;Sets the minimum signal intensity (in dB) required for accepting pitch&lt;br/&gt;detection results as valid. Helps ignore weak signals and background noise.</source>
        <translation>&lt;b&gt;Schwelle der Mindestintensität&lt;/b&gt;&lt;br/&gt;Legt die Signalstärke (in dB) fest, die ein Ergebnis der Tonhöhenerkennung&lt;br/&gt;mindestens haben muss, um als gültig zu gelten. Hilft, schwache Signale und Hintergrundrauschen zu übergehen.</translation>
    </message>
    <message>
        <source>&lt;b&gt;Prefer Harmonic Fundamental&lt;/b&gt;&lt;br/&gt;When checked, the pitch detection attempts to find the fundamental pitch&lt;br/&gt;of harmonic sounds rather than the loudest harmonic component.</source>
        <translation>&lt;b&gt;Harmonischen Grundton bevorzugen&lt;/b&gt;&lt;br/&gt;Wenn aktiviert, sucht die Tonhöhenerkennung den Grundton&lt;br/&gt;harmonischer Klänge statt des lautesten Teiltons.</translation>
    </message>
    <message>
        <source>&lt;b&gt;Profile Selection&lt;/b&gt;&lt;br/&gt;Select predefined or user-defined profiles containing stored settings&lt;br/&gt;optimized for specific applications such as analyzing singing,&lt;br/&gt;speech, or non-harmonic instruments.</source>
        <translation>&lt;b&gt;Profilauswahl&lt;/b&gt;&lt;br/&gt;Wählt vordefinierte oder eigene Profile mit gespeicherten Einstellungen,&lt;br/&gt;die für bestimmte Zwecke abgestimmt sind, etwa die Analyse von Gesang,&lt;br/&gt;Sprache oder nicht-harmonischen Instrumenten.</translation>
    </message>
    <message>
        <source>&lt;b&gt;Manage Profiles&lt;/b&gt;&lt;br/&gt;Reload, save, rename, or delete user-defined profiles.</source>
        <translation>&lt;b&gt;Profile verwalten&lt;/b&gt;&lt;br/&gt;Eigene Profile neu laden, speichern, umbenennen oder löschen.</translation>
    </message>
    <message>
        <source>%1 Hz</source>
        <translation>%1 Hz</translation>
    </message>
    <message>
        <source>%1 points</source>
        <translation>%1 Punkte</translation>
    </message>
    <message>
        <source>%1 Hz </source>
        <translation>%1 Hz </translation>
    </message>
    <message>
        <source>min</source>
        <translation>min</translation>
    </message>
    <message>
        <source>%1 samples</source>
        <translation>%1 Samples</translation>
    </message>
    <message>
        <source>(%1 points per transform)</source>
        <translation>(%1 Punkte pro Transformation)</translation>
    </message>
    <message>
        <source>Save Profile</source>
        <translation>Profil speichern</translation>
    </message>
</context>
<context>
    <name>AnalyzerOutputOptionsDialog</name>
    <message>
        <source>Long-Term view</source>
        <translation>Langzeitansicht</translation>
    </message>
    <message>
        <source>&lt;b&gt;Long-Term view&lt;/b&gt;&lt;br/&gt;Display the long-term view, which may contain the spectrogram and the fundamental pitch.</source>
        <translation>&lt;b&gt;Langzeitansicht&lt;/b&gt;&lt;br/&gt;Zeigt die Langzeitansicht, die das Spektrogramm und die Grundtonhöhe enthalten kann.</translation>
    </message>
    <message>
        <source>Spectrogram</source>
        <translation>Spektrogramm</translation>
    </message>
    <message>
        <source>The spectrogram shows how the frequency intensities change over time.</source>
        <translation>Das Spektrogramm zeigt, wie sich die Intensitäten der Frequenzen mit der Zeit ändern.</translation>
    </message>
    <message>
        <source>Pitch</source>
        <translation>Tonhöhe</translation>
    </message>
    <message>
        <source>If enabled, the frequency of the fundamental pitch will be marked on top of the spectrogram.</source>
        <translation>Wenn aktiviert, wird die Frequenz des Grundtons über dem Spektrogramm markiert.</translation>
    </message>
    <message>
        <source>Piano</source>
        <translation>Klavier</translation>
    </message>
    <message>
        <source>Staff View</source>
        <translation>Notenansicht</translation>
    </message>
    <message>
        <source>vertical</source>
        <translation>vertikal</translation>
    </message>
    <message>
        <source>Spectrogram has vertical frequency axis, and horizontal time axis.</source>
        <translation>Das Spektrogramm hat eine vertikale Frequenzachse und eine horizontale Zeitachse.</translation>
    </message>
    <message>
        <source>horizontal</source>
        <translation>horizontal</translation>
    </message>
    <message>
        <source>Spectrogram has horizontal frequency axis, and vertical time axis.</source>
        <translation>Das Spektrogramm hat eine horizontale Frequenzachse und eine vertikale Zeitachse.</translation>
    </message>
    <message>
        <source>Short-Term view</source>
        <translation>Kurzzeitansicht</translation>
    </message>
    <message>
        <source>&lt;b&gt;Short-Term view&lt;/b&gt;&lt;br/&gt;Display the short-term view, which may contain the spectrum, the long-term average spectrum, and the pitch.</source>
        <translation>&lt;b&gt;Kurzzeitansicht&lt;/b&gt;&lt;br/&gt;Zeigt die Kurzzeitansicht, die das Spektrum, das Langzeit-Mittelwertspektrum und die Tonhöhe enthalten kann.</translation>
    </message>
    <message>
        <source>Spectrum</source>
        <translation>Spektrum</translation>
    </message>
    <message>
        <source>The spectrum displays the intensities of each frequency at the current time position.</source>
        <translation>Das Spektrum zeigt die Intensität jeder Frequenz an der aktuellen Zeitposition.</translation>
    </message>
    <message>
        <source>Show the current fundamental pitch on top of the spectrum.</source>
        <translation>Zeigt den aktuellen Grundton über dem Spektrum.</translation>
    </message>
    <message>
        <source>Spectrum has vertical frequency axis, and horizontal intensity axis.</source>
        <translation>Das Spektrum hat eine vertikale Frequenzachse und eine horizontale Intensitätsachse.</translation>
    </message>
    <message>
        <source>Spectrum has horizontal frequency axis, and vertical intensity axis.</source>
        <translation>Das Spektrum hat eine horizontale Frequenzachse und eine vertikale Intensitätsachse.</translation>
    </message>
    <message>
        <source>below Spectrogram</source>
        <translation>unter dem Spektrogramm</translation>
    </message>
    <message>
        <source>When the spectrogram has a vertical frequency axis, and the spectrum a horizontal frequency axis, show the spectrum stacked under the spectrogram (instead of side-by-side).</source>
        <translation>Wenn das Spektrogramm eine vertikale und das Spektrum eine horizontale Frequenzachse hat, wird das Spektrum unter dem Spektrogramm gezeigt (statt daneben).</translation>
    </message>
    <message>
        <source>Spectrum Type</source>
        <translation>Art des Spektrums</translation>
    </message>
    <message>
        <source>Outline only</source>
        <translation>Nur Umriss</translation>
    </message>
    <message>
        <source>Outline and Monochrome Fill</source>
        <translation>Umriss und einfarbige Füllung</translation>
    </message>
    <message>
        <source>Stacked Fill</source>
        <translation>Gestapelte Füllung</translation>
    </message>
    <message>
        <source>Peak Fill</source>
        <translation>Spitzenfüllung</translation>
    </message>
    <message>
        <source>Use gradient fill</source>
        <translation>Verlaufsfüllung verwenden</translation>
    </message>
    <message>
        <source>Normalize Spectrum</source>
        <translation>Spektrum normalisieren</translation>
    </message>
    <message>
        <source>Normalize the spectrum so that the loudest point has 0dB, and all other points are scaled relative to that.</source>
        <translation>Normalisiert das Spektrum, sodass der lauteste Punkt 0 dB hat und alle anderen Punkte im Verhältnis dazu skaliert werden.</translation>
    </message>
    <message>
        <source>Pitch and Cursor Text Display</source>
        <translation>Textanzeige für Tonhöhe und Cursor</translation>
    </message>
    <message>
        <source>Note name</source>
        <translation>Notenname</translation>
    </message>
    <message>
        <source>If enabled, the note name of the pitch under the current cursor pos will be printed on the secondary spectrum. Hence, the note name will only be visible if the secondary spectrum is enabled.</source>
        <translation>Wenn aktiviert, wird der Notenname der Tonhöhe an der aktuellen Cursorposition auf dem zweiten Spektrum angezeigt. Der Notenname ist also nur sichtbar, wenn das zweite Spektrum eingeschaltet ist.</translation>
    </message>
    <message>
        <source>Frequency</source>
        <translation>Frequenz</translation>
    </message>
    <message>
        <source>Display the frequency of the current pitch on the secondary spectrum.</source>
        <translation>Zeigt die Frequenz der aktuellen Tonhöhe auf dem zweiten Spektrum.</translation>
    </message>
    <message>
        <source>Intensity</source>
        <translation>Intensität</translation>
    </message>
    <message>
        <source>Highlight Current Note</source>
        <translation>Aktuelle Note hervorheben</translation>
    </message>
    <message>
        <source>If enabled, the note of the current cursor pos will be highlighted as pressed key on the piano, and as musical note on the staff view.</source>
        <translation>Wenn aktiviert, wird die Note an der aktuellen Cursorposition als gedrückte Taste auf dem Klavier und als Note in der Notenansicht hervorgehoben.</translation>
    </message>
    <message>
        <source>Label harmonics</source>
        <translation>Harmonische beschriften</translation>
    </message>
    <message>
        <source>When checked, the spectrum is filled with a gradient that fades according to intensity.</source>
        <translation>Wenn aktiviert, wird das Spektrum mit einem Verlauf gefüllt, der mit der Intensität verblasst.</translation>
    </message>
    <message>
        <source>Display the intensity of the current pitch on the secondary spectrum.</source>
        <translation>Zeigt die Intensität der aktuellen Tonhöhe auf dem zweiten Spektrum.</translation>
    </message>
    <message>
        <source>Label each detected harmonic with its number (H1, H2, etc.) on the spectrum.</source>
        <translation>Beschriftet jede erkannte Harmonische im Spektrum mit ihrer Nummer (H1, H2 usw.).</translation>
    </message>
</context>
<context>
    <name>AnalyzerViewSettingsParent</name>
    <message>
        <source>Analyzer View</source>
        <translation>Analyse-Ansicht</translation>
    </message>
    <message>
        <source>Acoustic</source>
        <translation>Akustik</translation>
    </message>
    <message>
        <source>Peaks</source>
        <translation>Spitzen</translation>
    </message>
    <message>
        <source>Vibrato</source>
        <translation>Vibrato</translation>
    </message>
    <message>
        <source>EGG</source>
        <translation>EGG</translation>
    </message>
</context>
<context>
    <name>AppEngine</name>
    <message>
        <source>The metadata database cannot be written (another program may hold it, or it is read-only or on a full disk). If the program ends unexpectedly, this recording cannot be restored: save it when you are done.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Recording stopped because the recording could not be written to disk (%1). The audio recorded until then is kept.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>AppInit</name>
    <message>
        <source>ERROR</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error opening</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This program is running directly from the installer disk image. Please drag it into your Applications folder before using it.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>AudioCompressionController</name>
    <message>
        <source>WAV - uncompressed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>FLAC - lossless</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>MP3 - lossy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ogg Vorbis - lossy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>AAC (.m4a) - lossy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ALAC (.m4a) - lossless</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Opus - lossy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>320 kbit/s (CBR)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>V0 (~245 kbit/s, best VBR)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>V2 (~190 kbit/s)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>V4 (~165 kbit/s)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>V6 (~130 kbit/s)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Quality:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>MP3 encoding quality. A higher bitrate / lower V-number is better quality and a larger file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bitrate:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Target audio bitrate. Higher is better quality and a larger file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 kbit/s</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Compression:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>0 - fastest</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>5 - default</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>8 - smallest</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bit depth:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bit depth of the exported audio samples. Higher is more precise; lossless, so there is no quality loss.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>32-bit float</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1-bit</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CSkarnelApp</name>
    <message>
        <source>The metadata database %1 is locked by another program.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The metadata database %1 could not be opened.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Markers are off for this session. Unsaved recordings can still be restored after a crash.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The %1 help system is being revised and the online help is currently unreachable. A future build will offer an optional offline copy in your language.&lt;br&gt;&lt;br&gt;In the meantime, an offline PDF of the help can be downloaded from </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Help</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CameraSettingsDialog</name>
    <message>
        <source>Exposure</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Focus / Zoom</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>White balance</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Image</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Disabled</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>50 Hz</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>60 Hz</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Auto</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Auto exposure</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Exposure time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Focus</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Auto focus</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zoom</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Brightness</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Contrast</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Saturation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sharpness</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Gamma</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hue</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Gain</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Backlight compensation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Auto white balance</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Power line frequency</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ClockDriftGeneratorDialog</name>
    <message>
        <source>Generate Clock Drift Reference</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A reference recording for measuring how far apart several devices drift while recording the same event. Every second is identified by the pitch of its own audio marker, and the clock face reads back the exact frame.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Length of the generated recording. Pick a common value or type your own - fractions are fine, so 2,5 is two and a half minutes. The progress ring around the dial fills exactly once over this time, and both streams are this long whatever they start at.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Duration:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>minutes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Video</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Uncheck to generate the click track on its own, with no picture.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1280 x 720 (720p)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1920 x 1080 (1080p)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>3840 x 2160 (4K)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Frame size. The layout is derived from the height; the width always follows as 16:9.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Resolution:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Frames per second. The dial is graduated one tick per frame, so a higher rate resolves time more finely - match it to the camera you are measuring. Pick a preset or type your own; the broadcast rates that are 1000/1001 of a round number (23,976 / 29,97 / 59,94 / 119,88) are in the list, and the hand still turns exactly once per second at any of them.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Frame rate:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>fps</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>H.264 (plays everywhere)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>H.265 (smaller files)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>H.264 plays everywhere. H.265 produces roughly half the file size, but needs the HEVC extensions on Windows and is refused by some editors. A machine without an H.265 encoder falls back to H.264.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Codec:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>How far into the clip frame 0 of the reference is. Everything before it is a still lead-in card, so the clip runs for this much plus the duration. Set this and the audio&apos;s start differently to make a fixture with a known A/V offset: the true offset is the audio start minus the video start.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Starts at:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Audio</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Uncheck to generate a silent clip, with no click track written or muxed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>How far into the track the second-0 marker is. Everything before it is silence, so the track runs for this much plus the duration. Set this and the video&apos;s start differently to make a fixture with a known A/V offset: the true offset is the audio start minus the video start.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Output</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Browse...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Folder:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Video file:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Audio file:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Estimate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Frames:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File size:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Generation time:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Generate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>  + %1 lead-in</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 GB</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 MB</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 s</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 min</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 h</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rough figures for a reference machine; this one may differ considerably. The clip is mostly a still image, so the file is usually smaller than estimated.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The click track is written as its own 48 kHz float mono .wav, and a lossless copy is muxed into the clip.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The click track is written as a 48 kHz float mono .wav. With no video there is nothing to mux it into.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Output folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The video generator is not available in this build.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ColorGradientEditor</name>
    <message>
        <source>Set Color</source>
        <translation>Farbe festlegen</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
</context>
<context>
    <name>ColorPanelButton2</name>
    <message>
        <source>Click to edit %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Click to edit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Current width</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pick color for %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ColorSchemeDialog</name>
    <message>
        <source>Colormap Editor</source>
        <translation>Farbskalen-Editor</translation>
    </message>
    <message>
        <source>Selected Colormap</source>
        <translation>Gewählte Farbskala</translation>
    </message>
    <message>
        <source>Select the current colormap.</source>
        <translation>Wählt die aktuelle Farbskala.</translation>
    </message>
    <message>
        <source>Rename / Copy</source>
        <translation>Umbenennen / Kopieren</translation>
    </message>
    <message>
        <source>Save current colormap under a new name.</source>
        <translation>Speichert die aktuelle Farbskala unter einem neuen Namen.</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>Delete current colormap.</source>
        <translation>Löscht die aktuelle Farbskala.</translation>
    </message>
    <message>
        <source>Read-only</source>
        <translation>Schreibgeschützt</translation>
    </message>
    <message>
        <source>Make current color profile read-only to prevent accidental changes or deletion.</source>
        <translation>Schützt das aktuelle Farbprofil vor versehentlichem Ändern oder Löschen.</translation>
    </message>
</context>
<context>
    <name>ColorSchemeLinkedColors</name>
    <message>
        <source>Linked UI Colors</source>
        <translation>Verknüpfte Oberflächenfarben</translation>
    </message>
</context>
<context>
    <name>ColorSchemeSettingsPage</name>
    <message>
        <source>None</source>
        <translation>Keine</translation>
    </message>
    <message>
        <source>Linear</source>
        <translation>Linear</translation>
    </message>
    <message>
        <source>Smooth</source>
        <translation>Glatt</translation>
    </message>
    <message>
        <source>Sinebow</source>
        <translation>Sinebow</translation>
    </message>
    <message>
        <source>Choose how colors transition between control points: None for hard color boundaries, Linear for straight gradients, or Smooth for cubic interpolation.</source>
        <translation>Legt fest, wie die Farben zwischen den Stützpunkten übergehen: Keine für harte Farbgrenzen, Linear für gerade Verläufe oder Glatt für kubische Interpolation.</translation>
    </message>
    <message>
        <source>When checked, generate the colormap from a mathematical function instead of manually placed control points.</source>
        <translation>Wenn aktiviert, wird die Farbskala aus einer mathematischen Funktion statt aus von Hand gesetzten Stützpunkten erzeugt.</translation>
    </message>
    <message>
        <source>Function used to generate the colormap. Sinebow produces a continuous rainbow by combining sine waves on each color channel.</source>
        <translation>Funktion, aus der die Farbskala erzeugt wird. Sinebow ergibt einen stetigen Regenbogen aus Sinuswellen auf jedem Farbkanal.</translation>
    </message>
    <message>
        <source>Gamma exponent applied to the generator function. Values below 1 brighten the colormap; values above 1 darken it.</source>
        <translation>Gamma-Exponent der erzeugenden Funktion. Werte unter 1 hellen die Farbskala auf, Werte über 1 dunkeln sie ab.</translation>
    </message>
    <message>
        <source>Phase offset of the generator function. Shifts the colormap along the hue cycle.</source>
        <translation>Phasenversatz der erzeugenden Funktion. Verschiebt die Farbskala entlang des Farbkreises.</translation>
    </message>
    <message>
        <source>Range covered by the generator function. Negative values reverse the color order.</source>
        <translation>Bereich, den die erzeugende Funktion abdeckt. Negative Werte kehren die Farbfolge um.</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>Displayed Dynamic Range</source>
        <translation>Angezeigter Dynamikbereich</translation>
    </message>
    <message>
        <source>Brightness:</source>
        <translation>Helligkeit:</translation>
    </message>
    <message>
        <source>&lt;b&gt;Dynamic Range Top (Brightness)&lt;/b&gt;&lt;br/&gt;Determines the saturation point of the colormap.&lt;br/&gt;All intensities above this value will be displayed as maximum intensity.</source>
        <translation>&lt;b&gt;Obergrenze des Dynamikbereichs (Helligkeit)&lt;/b&gt;&lt;br/&gt;Bestimmt den Sättigungspunkt der Farbskala.&lt;br/&gt;Alle Intensitäten über diesem Wert werden als höchste Intensität gezeigt.</translation>
    </message>
    <message>
        <source>Contrast:</source>
        <translation>Kontrast:</translation>
    </message>
    <message>
        <source>&lt;b&gt;Displayed Dynamic Range (Contrast)&lt;/b&gt;&lt;br/&gt;With a large dynamic range, both very loud and very quiet parts will be displayed at the same time.&lt;br/&gt;With a narrow dynamic range, only the louder parts will be shown.&lt;br/&gt;This reduces detail but adds clarity.</source>
        <translation>&lt;b&gt;Angezeigter Dynamikbereich (Kontrast)&lt;/b&gt;&lt;br/&gt;Bei großem Dynamikbereich werden sehr laute und sehr leise Teile zugleich gezeigt.&lt;br/&gt;Bei kleinem Dynamikbereich werden nur die lauteren Teile gezeigt.&lt;br/&gt;Das verringert die Details, macht das Bild aber klarer.</translation>
    </message>
    <message>
        <source>Height shading</source>
        <translation>Höhenschattierung</translation>
    </message>
    <message>
        <source>use shaded relief</source>
        <translation>Schattiertes Relief verwenden</translation>
    </message>
    <message>
        <source>If enabled, the spectrogram will use a shaded relief effect to emphasize the intensity as height, similar to a terrain map.</source>
        <translation>Wenn aktiviert, zeigt das Spektrogramm die Intensität als schattiertes Relief, ähnlich einer Geländekarte.</translation>
    </message>
    <message>
        <source>Control Points</source>
        <translation>Stützpunkte</translation>
    </message>
    <message>
        <source>Space Evenly</source>
        <translation>Gleichmäßig verteilen</translation>
    </message>
    <message>
        <source>Click to arrange all control points so they are spaced evenly.</source>
        <translation>Verteilt alle Stützpunkte in gleichen Abständen.</translation>
    </message>
    <message>
        <source>Interpolation:</source>
        <translation>Interpolation:</translation>
    </message>
    <message>
        <source>Reverse Order</source>
        <translation>Reihenfolge umkehren</translation>
    </message>
    <message>
        <source>Click to reverse the order of the control points.</source>
        <translation>Kehrt die Reihenfolge der Stützpunkte um.</translation>
    </message>
    <message>
        <source>Generate</source>
        <translation>Erzeugen</translation>
    </message>
    <message>
        <source>Use Function:</source>
        <translation>Funktion verwenden:</translation>
    </message>
    <message>
        <source>Gamma:</source>
        <translation>Gamma:</translation>
    </message>
    <message>
        <source>Offset:</source>
        <translation>Versatz:</translation>
    </message>
    <message>
        <source>Range:</source>
        <translation>Bereich:</translation>
    </message>
</context>
<context>
    <name>CombineMonoToStereoDialog</name>
    <message>
        <source>Combine Mono to Stereo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select two mono files to be combined into a stereo file:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Left channel:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Right channel:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lumarel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please open two files to combine them into a stereo file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please select files with the same sampling rate.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CustomizeAmbitusDataCtrl</name>
    <message>
        <source>Range type</source>
        <translation>Art des Bereichs</translation>
    </message>
    <message>
        <source>Inner and outer end</source>
        <translation>Inneres und äußeres Ende</translation>
    </message>
    <message>
        <source>Single frequency</source>
        <translation>Einzelne Frequenz</translation>
    </message>
    <message>
        <source>Period plus octave</source>
        <translation>Periode plus Oktave</translation>
    </message>
    <message>
        <source>Number of Tracks</source>
        <translation>Anzahl der Spuren</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Track</source>
        <translation>Spur</translation>
    </message>
    <message>
        <source>Color Type</source>
        <translation>Art der Farbe</translation>
    </message>
    <message>
        <source>Overtone</source>
        <translation>Oberton</translation>
    </message>
    <message>
        <source>Voice</source>
        <translation>Stimme</translation>
    </message>
    <message>
        <source>Custom Color</source>
        <translation>Eigene Farbe</translation>
    </message>
    <message>
        <source>Start color to end color</source>
        <translation>Startfarbe bis Endfarbe</translation>
    </message>
    <message>
        <source>Transparent</source>
        <translation>Transparent</translation>
    </message>
    <message>
        <source>Start Color</source>
        <translation>Startfarbe</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>Farbe</translation>
    </message>
    <message>
        <source>End Color</source>
        <translation>Endfarbe</translation>
    </message>
    <message>
        <source>Outer End</source>
        <translation>Äußeres Ende</translation>
    </message>
    <message>
        <source>Inner End</source>
        <translation>Inneres Ende</translation>
    </message>
    <message>
        <source>Inner Start</source>
        <translation>Innerer Anfang</translation>
    </message>
    <message>
        <source>Outer Start</source>
        <translation>Äußerer Anfang</translation>
    </message>
    <message>
        <source>Frequency (Hz)</source>
        <translation>Frequenz (Hz)</translation>
    </message>
</context>
<context>
    <name>CustomizeAmbitusViewDialog</name>
    <message>
        <source>Fundamental Ranges</source>
        <translation>Grundtonbereiche</translation>
    </message>
    <message>
        <source>Uncheck &apos;Show in list&apos; to hide this category and all of its contents from the drop-down list on the Staff view.</source>
        <translation>„In Liste zeigen“ abwählen, um diese Kategorie mit ihrem ganzen Inhalt in der Auswahlliste der Notenansicht auszublenden.</translation>
    </message>
    <message>
        <source>Show in list</source>
        <translation>In Liste zeigen</translation>
    </message>
    <message>
        <source>Range</source>
        <translation>Bereich</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Hinzufügen</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Entfernen</translation>
    </message>
    <message>
        <source>Move up</source>
        <translation>Nach oben</translation>
    </message>
    <message>
        <source>Move down</source>
        <translation>Nach unten</translation>
    </message>
</context>
<context>
    <name>CustomizeFontsAndColorsCtrl</name>
    <message>
        <source>Thickness</source>
        <translation>Stärke</translation>
    </message>
</context>
<context>
    <name>CustomizeFontsAndColorsDialog</name>
    <message>
        <source>Fonts and Colors</source>
        <translation>Schriften und Farben</translation>
    </message>
</context>
<context>
    <name>CustomizeHotkeysCtrl</name>
    <message>
        <source>The hotkey &apos;%1&apos; is already used by the action &apos;%2&apos;.
Do you want to reassign the hotkey to the action &apos;%3&apos;?</source>
        <translation>Das Tastenkürzel „%1“ gehört bereits zur Aktion „%2“.
Soll es stattdessen der Aktion „%3“ zugeordnet werden?</translation>
    </message>
</context>
<context>
    <name>CustomizeHotkeysDialog</name>
    <message>
        <source>Keyboard Shortcuts</source>
        <translation>Tastenkürzel</translation>
    </message>
    <message>
        <source>Hotkey</source>
        <translation>Tastenkürzel</translation>
    </message>
    <message>
        <source>Add Key</source>
        <translation>Taste hinzufügen</translation>
    </message>
    <message>
        <source>Clear Key</source>
        <translation>Taste löschen</translation>
    </message>
</context>
<context>
    <name>CustomizeOtherDialog</name>
    <message>
        <source>Advanced Settings</source>
        <translation>Erweiterte Einstellungen</translation>
    </message>
</context>
<context>
    <name>CustomizeOtherOptionsCtrl</name>
    <message>
        <source>User Interface</source>
        <translation>Benutzeroberfläche</translation>
    </message>
    <message>
        <source>Appearance</source>
        <translation>Erscheinungsbild</translation>
    </message>
    <message>
        <source>Follow System</source>
        <translation>Wie das System</translation>
    </message>
    <message>
        <source>Light</source>
        <translation>Hell</translation>
    </message>
    <message>
        <source>Dark</source>
        <translation>Dunkel</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Sprache</translation>
    </message>
    <message>
        <source>System</source>
        <translation>System</translation>
    </message>
    <message>
        <source>Reopen last session at startup</source>
        <translation>Letzte Sitzung beim Start wieder öffnen</translation>
    </message>
    <message>
        <source>Number of uncompressed files to cache</source>
        <translation>Anzahl unkomprimierter Dateien im Zwischenspeicher</translation>
    </message>
    <message>
        <source>Cache Folder</source>
        <translation>Zwischenspeicher-Ordner</translation>
    </message>
    <message>
        <source>Select command</source>
        <translation>Befehl wählen</translation>
    </message>
    <message>
        <source>Clear Cache Folder</source>
        <translation>Zwischenspeicher-Ordner leeren</translation>
    </message>
    <message>
        <source>Show in file manager</source>
        <translation>Im Dateimanager zeigen</translation>
    </message>
    <message>
        <source>Logging Level</source>
        <translation>Protokollierungsstufe</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Keine</translation>
    </message>
    <message>
        <source>Errors</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>Warnings</source>
        <translation>Warnungen</translation>
    </message>
    <message>
        <source>Messages</source>
        <translation>Meldungen</translation>
    </message>
    <message>
        <source>Debug</source>
        <translation>Debug</translation>
    </message>
    <message>
        <source>Debug + Graphics</source>
        <translation>Debug + Grafik</translation>
    </message>
    <message>
        <source>Debug + Audio</source>
        <translation>Debug + Audio</translation>
    </message>
    <message>
        <source>Debug + Everything</source>
        <translation>Debug + alles</translation>
    </message>
    <message>
        <source>Encoders</source>
        <translation>Encoder</translation>
    </message>
    <message>
        <source>Default File Type</source>
        <translation>Standard-Dateityp</translation>
    </message>
    <message>
        <source>Wav - uncompressed (*.wav)</source>
        <translation>Wav – unkomprimiert (*.wav)</translation>
    </message>
    <message>
        <source>Flac - lossless compression (*.flac)</source>
        <translation>Flac – verlustfreie Kompression (*.flac)</translation>
    </message>
    <message>
        <source>MP3 - lossy compression (*.mp3)</source>
        <translation>MP3 – verlustbehaftete Kompression (*.mp3)</translation>
    </message>
    <message>
        <source>Ogg - lossy compression (*.ogg *.oga)</source>
        <translation>Ogg – verlustbehaftete Kompression (*.ogg *.oga)</translation>
    </message>
    <message>
        <source>MP3 Compression Quality</source>
        <translation>MP3-Kompressionsqualität</translation>
    </message>
    <message>
        <source>Insane (320kbps)</source>
        <translation>Maximal (320 kbps)</translation>
    </message>
    <message>
        <source>Extreme (200-240kbps)</source>
        <translation>Extrem (200–240 kbps)</translation>
    </message>
    <message>
        <source>Standard (170-210kbps)</source>
        <translation>Standard (170–210 kbps)</translation>
    </message>
    <message>
        <source>Medium (150-180kbps)</source>
        <translation>Mittel (150–180 kbps)</translation>
    </message>
    <message>
        <source>Display</source>
        <translation>Anzeige</translation>
    </message>
    <message>
        <source>Layout</source>
        <translation>Layout</translation>
    </message>
    <message>
        <source>Show Timeline on top</source>
        <translation>Zeitleiste oben zeigen</translation>
    </message>
    <message>
        <source>Show Stereo Channels as Separate Tracks</source>
        <translation>Stereokanäle als getrennte Spuren zeigen</translation>
    </message>
    <message>
        <source>Waveform</source>
        <translation>Wellenform</translation>
    </message>
    <message>
        <source>Waveform uses Decibel</source>
        <translation>Wellenform in Dezibel</translation>
    </message>
    <message>
        <source>Use symmetric waveform</source>
        <translation>Symmetrische Wellenform verwenden</translation>
    </message>
    <message>
        <source>Scales</source>
        <translation>Skalen</translation>
    </message>
    <message>
        <source>Use vertical scale labels</source>
        <translation>Senkrechte Skalenbeschriftung verwenden</translation>
    </message>
    <message>
        <source>Show only scale units (such as Hz or dB)</source>
        <translation>Nur Skaleneinheiten zeigen (etwa Hz oder dB)</translation>
    </message>
    <message>
        <source>Show all secondary time scales (for Waveform, EGG, Vibrato)</source>
        <translation>Alle sekundären Zeitskalen zeigen (für Wellenform, EGG, Vibrato)</translation>
    </message>
    <message>
        <source>Show Timeline Amplitude Scale</source>
        <translation>Amplitudenskala der Zeitleiste zeigen</translation>
    </message>
    <message>
        <source>Initial Time Range (in seconds)</source>
        <translation>Anfänglicher Zeitbereich (in Sekunden)</translation>
    </message>
    <message>
        <source>Fixed Timeline Range (in minutes)</source>
        <translation>Fester Zeitleistenbereich (in Minuten)</translation>
    </message>
    <message>
        <source>Initial number of note sliders</source>
        <translation>Anfängliche Anzahl der Notenschieber</translation>
    </message>
    <message>
        <source>Spectrogram Scroll Mode</source>
        <translation>Bildlaufmodus des Spektrogramms</translation>
    </message>
    <message>
        <source>Scrolling</source>
        <translation>Fortlaufend</translation>
    </message>
    <message>
        <source>Paging</source>
        <translation>Seitenweise</translation>
    </message>
    <message>
        <source>Show Spectrogram Orientation Buttons</source>
        <translation>Orientierungsknöpfe des Spektrogramms zeigen</translation>
    </message>
    <message>
        <source>Decibel distance for background lines on spectrum</source>
        <translation>Dezibel-Abstand der Hintergrundlinien im Spektrum</translation>
    </message>
    <message>
        <source>Decibel range of normalized spectrum</source>
        <translation>Dezibel-Bereich des normalisierten Spektrums</translation>
    </message>
    <message>
        <source>Toolbars are floatable</source>
        <translation>Werkzeugleisten sind abtrennbar</translation>
    </message>
    <message>
        <source>Toolbar Icon Size</source>
        <translation>Symbolgröße der Werkzeugleisten</translation>
    </message>
    <message>
        <source>Show context menu titles</source>
        <translation>Titel der Kontextmenüs zeigen</translation>
    </message>
    <message>
        <source>Recording</source>
        <translation>Aufnahme</translation>
    </message>
    <message>
        <source>Insert silence after each take (in seconds)</source>
        <translation>Stille nach jeder Aufnahme einfügen (in Sekunden)</translation>
    </message>
    <message>
        <source>Automatically start recording when program starts</source>
        <translation>Aufnahme beim Programmstart automatisch beginnen</translation>
    </message>
    <message>
        <source>Clear recording after this many seconds</source>
        <translation>Aufnahme nach so vielen Sekunden löschen</translation>
    </message>
    <message>
        <source>Close unsaved files without confirmation</source>
        <translation>Ungespeicherte Dateien ohne Rückfrage schließen</translation>
    </message>
    <message>
        <source>Open Web Links</source>
        <translation>Weblinks öffnen</translation>
    </message>
    <message>
        <source>Auto paste weblinks when opening web link dialog</source>
        <translation>Weblinks beim Öffnen des Weblink-Dialogs automatisch einfügen</translation>
    </message>
    <message>
        <source>File Export</source>
        <translation>Dateiexport</translation>
    </message>
    <message>
        <source>Show exported files in file manager</source>
        <translation>Exportierte Dateien im Dateimanager zeigen</translation>
    </message>
    <message>
        <source>Cursor Lines</source>
        <translation>Cursorlinien</translation>
    </message>
    <message>
        <source>Show Playback Cursor Line</source>
        <translation>Wiedergabe-Cursorlinie zeigen</translation>
    </message>
    <message>
        <source>Audio Performance</source>
        <translation>Audioleistung</translation>
    </message>
    <message>
        <source>Audio Backend</source>
        <translation>Audio-Backend</translation>
    </message>
    <message>
        <source>Backend P</source>
        <translation>Backend P</translation>
    </message>
    <message>
        <source>Backend R</source>
        <translation>Backend R</translation>
    </message>
    <message>
        <source>List per-app audio sources</source>
        <translation>Audioquellen einzelner Programme auflisten</translation>
    </message>
    <message>
        <source>Recording Latency (ms)</source>
        <translation>Aufnahmelatenz (ms)</translation>
    </message>
    <message>
        <source>File Playback Latency (ms)</source>
        <translation>Latenz der Dateiwiedergabe (ms)</translation>
    </message>
    <message>
        <source>Fade-In/Out Duration (ms)</source>
        <translation>Dauer des Ein-/Ausblendens (ms)</translation>
    </message>
    <message>
        <source>Disable sleep for recording and playback</source>
        <translation>Ruhezustand bei Aufnahme und Wiedergabe verhindern</translation>
    </message>
    <message>
        <source>Tone Generator</source>
        <translation>Tongenerator</translation>
    </message>
    <message>
        <source>Sampling Rate</source>
        <translation>Abtastrate</translation>
    </message>
    <message>
        <source>Playback Latency (ms)</source>
        <translation>Wiedergabelatenz (ms)</translation>
    </message>
    <message>
        <source>Input Level Meter</source>
        <translation>Eingangspegelanzeige</translation>
    </message>
    <message>
        <source>Enable monitoring</source>
        <translation>Mithören aktivieren</translation>
    </message>
    <message>
        <source>Displayed range (in dB)</source>
        <translation>Angezeigter Bereich (in dB)</translation>
    </message>
    <message>
        <source>Max. updates per second</source>
        <translation>Max. Aktualisierungen pro Sekunde</translation>
    </message>
    <message>
        <source>Peak History (seconds)</source>
        <translation>Spitzenwert-Verlauf (Sekunden)</translation>
    </message>
    <message>
        <source>empty</source>
        <translation>leer</translation>
    </message>
    <message>
        <source>Cache Folder (%1)</source>
        <translation>Zwischenspeicher-Ordner (%1)</translation>
    </message>
    <message>
        <source>Lumarel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cache folder was emptied (some files that are in use may remain).</source>
        <translation>Der Zwischenspeicher-Ordner wurde geleert (Dateien, die gerade verwendet werden, können übrig bleiben).</translation>
    </message>
    <message>
        <source>Extra Small</source>
        <translation>Sehr klein</translation>
    </message>
    <message>
        <source>Small</source>
        <translation>Klein</translation>
    </message>
    <message>
        <source>Normal</source>
        <translation>Normal</translation>
    </message>
    <message>
        <source>Large</source>
        <translation>Groß</translation>
    </message>
    <message>
        <source>Extra Large</source>
        <translation>Sehr groß</translation>
    </message>
</context>
<context>
    <name>CustomizeToolbarsDialog</name>
    <message>
        <source>File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>View</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Filters / Rulers</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Markers</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sliders</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Transport</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tools</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Window</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Display</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vowel Chart</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Row %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Toolbar Controls</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CustomizeToolbarsDialogFormDetail</name>
    <message>
        <source>Customize Toolbars</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Available elements:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Current toolbar:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Profile:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rename / Copy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Read-only</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rows:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Move current item up. You can also rearrange the items with the mouse.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Move current item down. You can also rearrange the items with the mouse.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete current item.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Toolbars are floatable</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>If checked, toolbars can be detached, so that they will float separately from the main window, for example to move them to another screen.&lt;br/&gt;
This option also allows the toolbars to be moved to other edges of the main window.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Icon Size:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Drag items from here to the current toolbar.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Click to add selected item to the current toolbar. You can also drag them over with the mouse.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Drop items here, or rearrange them with the mouse.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>EditTrackOffsetDialog</name>
    <message>
        <source>Adjust Track Offset</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Check the streams to move. Everything else stays where it is. Click a Starts at value to type it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start Every Stream at Zero</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Put every stream&apos;s content at the start of the timeline, whatever the check boxes say. Undoes all alignment, including the import&apos;s.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Move By</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>How far to move the checked streams.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The unit the amount is given in. Changing it converts the amount rather than reinterpreting it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ms</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>samples</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Earlier</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Move the checked streams earlier on the timeline.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Later</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Move the checked streams later on the timeline.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Microphone Distance</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Distance from the sound source:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>How far the microphone stood from what it recorded.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Move Earlier by This Delay</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sound takes this long to travel that distance, so everything the microphone recorded is heard that much late. Moves the checked streams earlier by it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Starts at</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Video</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Audio</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Where this stream&apos;s content begins on the timeline, in the Move By unit. Positive: behind a gap or silence; negative: its head is clipped at the start. Click to type a value.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No file is open.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Check at least one stream to move.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Every stream is checked, so there is nothing left for them to move against.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>EditTrackOffsetDialogDetail</name>
    <message>
        <source>Video</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>video frames</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>= %1 ms</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Could not adjust the offset. See the log for details.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>EggSettingsDialog</name>
    <message>
        <source>Time offset applied to the audio signal to compensate for the delay between EGG and microphone recordings.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Smoothing applied to the EGG signal before computing derivatives, as a percentage of the cycle length.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>When checked, the EGG signal is drawn above the audio waveform on the short-term view; otherwise the audio is drawn on top.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invert the displayed polarity of the audio waveform on the short-term view.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invert the displayed polarity of the EGG signal on the short-term view.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dialog</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>EGG History</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;b&gt;EGG History&lt;/b&gt;&lt;br/&gt;Display the EGG History, which shows a long-term view&lt;br/&gt;of the Closed Quotient (CQ) and/or the Wavegram.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>EGG Wavegram</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>dEGG Wavegram</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Contact Quotient (CQ)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close / dEGG Max</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open / dEGG Min</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mini Short-Term EGG</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Short-Term Audio / EGG</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;b&gt;Short-Term Audio / EGG&lt;/b&gt;&lt;br/&gt;Display a short-term view of&lt;br/&gt;the Audio and EGG signal.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Audio</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Audio Derivative</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Electroglottograph (EGG)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>EGG Derivative (dEGG)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cursor Line</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Audio Delay:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>EGG on top</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Signal</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invert displayed polarity:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>EGG</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Smoothing radius:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Contact Quotient Determination</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Use dEGG peaks</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>If checked, use the peaks in the dEGG (the EGG slope) to estimate the glottal closing and opening positions in the glottal cycle.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>If unchecked, the intersections of the EGG curve with the Criterion Level are used.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Criterion Level:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;b&gt;Criterion Level&lt;/b&gt;&lt;br/&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The Criterion Level (or CL) is an imaginary line that is drawn across the EGG signal.&lt;br/&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The parts of the signal above the CL line are counted as closed, and the parts below the line are counted as open.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Wavegrams</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>EGG Wavegram Colormap:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>dEGG Wavegram Colormap:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reset to defaults</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ExportAudioDialog</name>
    <message>
        <source>audio</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export Now</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export Audio</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&quot;%1&quot; is the recording currently open in this session, so the &quot;What you hear&quot; export cannot replace it.
Please choose a different file name.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>There is no open recording to export.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export Error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>There was an error exporting the audio: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please specify a folder for exporting audio.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please specify a file name.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Output Audio File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Format</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Format:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Quality:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Compression:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Content</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edited file (as saved)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>What you hear (as played)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Audio file format to export.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>FLAC compression level: higher is smaller but slower to encode. It never affects quality (FLAC is lossless).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export the edited recording exactly as the Save command writes it: original speed, no playback filters.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export the audio as you hear it during playback: the current playback speed and filters (the same audio as Export View as Video).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Keep this dialog open after exporting so you can export again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export the audio now.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open the online manual for this dialog.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ExportDialogBase</name>
    <message>
        <source>Confirm Export</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file &quot;%1&quot; already exists.
Do you want to replace it?</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ExportFileNamesController</name>
    <message>
        <source>Folder where the exported %1 will be saved.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Browse for the output folder.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save the %1 in the same folder as the current recording.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open the output folder after exporting.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Name of the exported %1 file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Browse to choose the output file name and location.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Use the name of the current recording for the exported %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invalid target folder. Please choose a folder in your Documents or another location.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The output folder cannot be created or is not writable:
%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select Folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save As</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ExportFrameRateController</name>
    <message>
        <source>(no source video)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 fps</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 fps  (source %2, %3x speed)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ExportHotkeyDialog</name>
    <message>
        <source>Export with Hotkey</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Your settings have been saved.
You can now press (%1) whenever you want to capture a new image.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>include mouse cursor in capture</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ExportMidiFileDialog</name>
    <message>
        <source>Export Midi File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File name:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>MIDI Export:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Only fundamental pitch</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fundamental and overtones</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Adjust pitch to nearest piano note</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>MIDI Files (*.mid);;All Files (*.*)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ExportVideoDialog</name>
    <message>
        <source>MP4 video (*.mp4)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>video</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export Now</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Same as source</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>720p (HD)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1080p (Full HD)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>2160p (4K)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Custom...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Low</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Medium</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>High</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Very High</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>AAC (lossy)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ALAC (lossless)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 kbit/s</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export Video</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>There is no open recording to export.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This session has no video to export.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export Error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>There was an error exporting the video: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please specify a folder for exporting video.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please specify a file name.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Output Video File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Video Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Resolution:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Custom size:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Quality:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Frame Rate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>same as source:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>custom framerate:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Audio</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Include audio track</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Format:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bitrate:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Content</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edited file (as saved)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>What you hear (as played)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Output resolution. Presets scale to the target height, keeping the source aspect ratio.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Custom output size. A size whose aspect ratio differs from the source is letterboxed (black bars), never stretched.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Swap width and height (for vertical video)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Keep the source video&apos;s own frame rate.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Output frame rate. Pick a preset or type one, including fractional rates such as 29.97.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Encoder quality preset. Higher is larger but better looking.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mux the edited audio into the exported video.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Audio codec for the muxed track: AAC (lossy, smaller file) or ALAC (lossless, larger file).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bitrate for the muxed AAC audio track (not used for lossless ALAC).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export the edited video exactly as saved: original speed, no playback filters.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export as you hear it during playback: the current playback speed and filters. The video is re-timed so picture and sound stay in sync.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Keep this dialog open after exporting so you can export again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export the video now.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open the online manual for this dialog.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>FileFormatDialog</name>
    <message>
        <source>Convert Format</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>filename</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Current:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Change to:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sampling Rate:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>rate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bit Depth:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>bits</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Channel Format:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>format</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no change</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the video</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the second audio track</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the note sliders</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the edit history</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sampling Rate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Channels</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bit Depth</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Convert into a new document:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Audio only - it will not carry over %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>, </source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>FileFormatDialogDetail</name>
    <message>
        <source>Converting from the decoded audio, not from %1 itself.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Convert</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>FileManager</name>
    <message>
        <source>It is not a regular file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file is not in a sound or video format that can be read.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>FileProgressDialog</name>
    <message>
        <source>Open web link</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Generating video</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add second audio track</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Auto-align audio tracks</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%i:%02i minutes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%i seconds</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(%1 left)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>FileProgressSaveUi</name>
    <message>
        <source>The file cannot be saved in the folder %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please choose another folder.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>FileSession</name>
    <message>
        <source>%1%2 s</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>FilterParamEditor</name>
    <message>
        <source>Fant</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>BiQuad</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cos</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lorentz</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Frequency</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bandwidth</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Gain</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Intensity</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Model:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Filter Parameters</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reset Bandwidths</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reset Gains</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>FrequencyFilterCommand</name>
    <message>
        <source>Change frequency filter</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>GestureHelpModel</name>
    <message>
        <source>Zooming the time axis</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zooming the frequency axis</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zooming the intensity range</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zooming the amplitude range</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zooming the vibrato rate range</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zooming the vibrato extent range</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zooming the video</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Changing the number of periods shown</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Scrolling in time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Moving the frequency range</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Moving the intensity range</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Moving the amplitude range</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Moving the vibrato rate range</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Moving the vibrato extent range</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Moving the video image</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This gesture has no effect here</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>frequency</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>intensity</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Horizontal swipe</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vertical swipe</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Two-finger swipe</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pinch</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Horizontal pinch</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vertical pinch</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Diagonal pinch</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Only a vertical swipe works here</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Only a horizontal swipe works here</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Only a vertical pinch works here</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Only a horizontal pinch works here</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zooming %1 and %2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>HotkeyTable</name>
    <message>
        <source>Export Image Hotkey</source>
        <translation>Tastenkürzel für Bildexport</translation>
    </message>
    <message>
        <source>Rulers</source>
        <translation>Lineale</translation>
    </message>
    <message>
        <source>Average Spectrum</source>
        <translation>Mittelwertspektrum</translation>
    </message>
    <message>
        <source>Volume</source>
        <translation>Lautstärke</translation>
    </message>
    <message>
        <source>Video</source>
        <translation>Video</translation>
    </message>
    <message>
        <source>Display</source>
        <translation>Anzeige</translation>
    </message>
    <message>
        <source>Profiles</source>
        <translation>Profile</translation>
    </message>
    <message>
        <source>*** unnamed action: %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ImageExporter</name>
    <message>
        <source>Error creating: %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>InsertSilenceDialog</name>
    <message>
        <source>Insert Silence</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Duration:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>hh&apos;h&apos;mm&apos;m&apos;ss&apos;s&apos;.zzz</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>InstallYTDownloadDialog</name>
    <message>
        <source>Enable video downloader</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>I understand and agree to these terms.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>When you open web links for media content, %3 will automatically install and run **YT-DLP**, an external command-line program from %1. This tool enables downloading audio and video files from [supported sites]%2.

Tervane Software is not affiliated with yt-dlp and makes no claims or guarantees about its availability, functionality, security, or safety. **For your protection**, yt-dlp runs in a sandboxed environment with restricted system access.

**By proceeding, you acknowledge and agree that:**

* You will use this program at your own risk, including but not limited to potential risks of computer damage, data loss, or security breaches.

* Some video hosting websites may prohibit downloading content in their terms of service. You assume full responsibility for checking and complying with such terms, as well as complying with all applicable laws in your jurisdiction.

* Tervane Software shall not be liable for any direct, indirect, incidental, special, or consequential damages arising from your use of yt-dlp or downloaded content.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Disclaimer</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>LanguageManager</name>
    <message>
        <source>Use system language</source>
        <translation>Systemsprache verwenden</translation>
    </message>
    <message>
        <source>English</source>
        <translation>Englisch</translation>
    </message>
    <message>
        <source>German</source>
        <translation>Deutsch</translation>
    </message>
    <message>
        <source>Polish</source>
        <translation>Polnisch</translation>
    </message>
    <message>
        <source>Spanish</source>
        <translation>Spanisch</translation>
    </message>
    <message>
        <source>French</source>
        <translation>Französisch</translation>
    </message>
    <message>
        <source>Chinese</source>
        <translation>Chinesisch</translation>
    </message>
    <message>
        <source>Korean</source>
        <translation>Koreanisch</translation>
    </message>
    <message>
        <source>Portuguese</source>
        <translation>Portugiesisch</translation>
    </message>
    <message>
        <source>Japanese</source>
        <translation>Japanisch</translation>
    </message>
</context>
<context>
    <name>LevelMeterSlider</name>
    <message>
        <source>Input Volume for &apos;%1&apos;: %.0f%%</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Input Device</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Restart Level Meter</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>LineColorDialog</name>
    <message>
        <source>Line Properties - %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Color:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pick Color...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Line Width:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set the line width in pixels</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reset to Default</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pick Color for %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>&amp;About %1</source>
        <translation>&amp;Über %1</translation>
    </message>
    <message>
        <source>Hide all markers</source>
        <translation>Alle Marker ausblenden</translation>
    </message>
    <message>
        <source>Show all markers</source>
        <translation>Alle Marker anzeigen</translation>
    </message>
    <message>
        <source>Transparent sliders</source>
        <translation>Transparente Schieberegler</translation>
    </message>
    <message>
        <source>Draw background lines</source>
        <translation>Hintergrundlinien zeichnen</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Rückgängig</translation>
    </message>
    <message>
        <source>Redo</source>
        <translation>Wiederholen</translation>
    </message>
    <message>
        <source>Notes</source>
        <translation>Noten</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>%1 (%2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not enough Memory</source>
        <translation>Nicht genug Speicher</translation>
    </message>
    <message>
        <source>Not enough memory</source>
        <translation>Nicht genug Speicher</translation>
    </message>
    <message>
        <source>Could not open the file: %1</source>
        <translation>Die Datei konnte nicht geöffnet werden: %1</translation>
    </message>
    <message>
        <source>Open Error</source>
        <translation>Fehler beim Öffnen</translation>
    </message>
    <message>
        <source>Edit file</source>
        <translation>Datei bearbeiten</translation>
    </message>
    <message>
        <source>Audio Files (</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lumarel Project (*.lmproj)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open Audio or Video File</source>
        <translation>Audio- oder Videodatei öffnen</translation>
    </message>
    <message>
        <source>Open Project</source>
        <translation>Projekt öffnen</translation>
    </message>
    <message>
        <source>This is not a Lumarel project (it has no project.xml):
%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>Export Image</source>
        <translation>Bild exportieren</translation>
    </message>
    <message>
        <source>Export OptionsSheet Screenshots</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Downloading soundfont for piano playback...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The soundfont could not be downloaded, and therefore, piano playback will be disabled.&lt;br/&gt;Please ensure that your computer is connected to the internet and try again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>https://www.lumarel.example/en/support/</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select Profile</source>
        <translation>Profil wählen</translation>
    </message>
    <message>
        <source>%1 applied.</source>
        <translation>%1 angewendet.</translation>
    </message>
    <message>
        <source>The profile &apos;%1&apos; was applied.</source>
        <translation>Das Profil &apos;%1&apos; wurde angewendet.</translation>
    </message>
    <message>
        <source>Time:</source>
        <translation>Zeit:</translation>
    </message>
    <message>
        <source>Frequency:</source>
        <translation>Frequenz:</translation>
    </message>
    <message>
        <source>Note:</source>
        <translation>Note:</translation>
    </message>
    <message>
        <source>Intensity:</source>
        <translation>Intensität:</translation>
    </message>
    <message>
        <source>Set the number of fixed note sliders visible on the screen</source>
        <translation>Anzahl der fest angezeigten Notenschieber festlegen</translation>
    </message>
    <message>
        <source>Number of note sliders</source>
        <translation>Anzahl der Notenschieber</translation>
    </message>
    <message>
        <source>Displayed Dynamic Range (Contrast): %.1d dB</source>
        <translation>Angezeigter Dynamikumfang (Kontrast): %.1d dB</translation>
    </message>
    <message>
        <source>Dynamic Range Top (Brightness): %.1d dB</source>
        <translation>Obergrenze des Dynamikumfangs (Helligkeit): %.1d dB</translation>
    </message>
    <message>
        <source>Master Volume for all audio playback: %.0f%%</source>
        <translation>Gesamtlautstärke der Audiowiedergabe: %.0f%%</translation>
    </message>
    <message>
        <source>Playback Speed</source>
        <translation>Wiedergabegeschwindigkeit</translation>
    </message>
    <message>
        <source>Last custom speed (%1×)</source>
        <translation>Letzte eigene Geschwindigkeit (%1×)</translation>
    </message>
    <message>
        <source>Min Note</source>
        <translation>Min. Note</translation>
    </message>
    <message>
        <source>Max Note</source>
        <translation>Max. Note</translation>
    </message>
    <message>
        <source>Profile Selector</source>
        <translation>Profilauswahl</translation>
    </message>
    <message>
        <source>Input Volume</source>
        <translation>Eingangslautstärke</translation>
    </message>
    <message>
        <source>Brightness</source>
        <translation>Helligkeit</translation>
    </message>
    <message>
        <source>Contrast</source>
        <translation>Kontrast</translation>
    </message>
    <message>
        <source>Min Frequency</source>
        <translation>Min. Frequenz</translation>
    </message>
    <message>
        <source>Max Frequency</source>
        <translation>Max. Frequenz</translation>
    </message>
    <message>
        <source>Output Volume</source>
        <translation>Ausgangslautstärke</translation>
    </message>
    <message>
        <source>Separator</source>
        <translation>Trennlinie</translation>
    </message>
    <message>
        <source>Spacer</source>
        <translation>Abstand</translation>
    </message>
    <message>
        <source>Downloading the video downloader...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Downloading the JavaScript runtime...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Technical Support Website</source>
        <translation>Website des technischen Supports</translation>
    </message>
    <message>
        <source>The support website could not be opened, because no web browser could be started.
Its address is %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 no longer exists, so it was removed from the recent files.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MarkerDbCleanupDialog</name>
    <message>
        <source>Calculate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clean Up</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clean Up Marker History</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Entries for files that no longer exist on disk</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Entries not opened in over</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>30 days</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>90 days</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>6 months</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1 year</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>2 years</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>3 years</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Keep entries that have markers or notes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No entries match — nothing to remove.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Will remove &lt;b&gt;%1&lt;/b&gt; of %2 entries.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove %1 entries from the marker history?

Their markers and notes will be permanently deleted. This cannot be undone.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Removed %1 entries.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Freed %1.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MarkerDbCleanupDialogDetail</name>
    <message>
        <source>The marker history holds &lt;b&gt;%1&lt;/b&gt; files (%2 with markers or notes) and uses &lt;b&gt;%3&lt;/b&gt; on disk.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose what to remove, then click &lt;b&gt;Calculate&lt;/b&gt;.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MidiInstrumentCombo</name>
    <message>
        <source>Piano</source>
        <translation>Klavier</translation>
    </message>
    <message>
        <source>Acoustic Grand Piano</source>
        <translation>Konzertflügel</translation>
    </message>
    <message>
        <source>Bright Acoustic Piano</source>
        <translation>Helles Klavier</translation>
    </message>
    <message>
        <source>Electric Grand Piano</source>
        <translation>Elektrischer Flügel</translation>
    </message>
    <message>
        <source>Honky-Tonk Piano</source>
        <translation>Honky-Tonk-Klavier</translation>
    </message>
    <message>
        <source>Electric Piano 1</source>
        <translation>E-Piano 1</translation>
    </message>
    <message>
        <source>Electric Piano 2</source>
        <translation>E-Piano 2</translation>
    </message>
    <message>
        <source>Harpsichord</source>
        <translation>Cembalo</translation>
    </message>
    <message>
        <source>Clavi</source>
        <translation>Clavinet</translation>
    </message>
    <message>
        <source>Chromatic Percussion</source>
        <translation>Chromatisches Schlagwerk</translation>
    </message>
    <message>
        <source>Celesta</source>
        <translation>Celesta</translation>
    </message>
    <message>
        <source>Glockenspiel</source>
        <translation>Glockenspiel</translation>
    </message>
    <message>
        <source>Music Box</source>
        <translation>Spieluhr</translation>
    </message>
    <message>
        <source>Vibraphone</source>
        <translation>Vibraphon</translation>
    </message>
    <message>
        <source>Marimba</source>
        <translation>Marimba</translation>
    </message>
    <message>
        <source>Xylophone</source>
        <translation>Xylophon</translation>
    </message>
    <message>
        <source>Tubular Bells</source>
        <translation>Röhrenglocken</translation>
    </message>
    <message>
        <source>Dulcimer</source>
        <translation>Hackbrett</translation>
    </message>
    <message>
        <source>Organs</source>
        <translation>Orgeln</translation>
    </message>
    <message>
        <source>Drawbar Organ</source>
        <translation>Zugriegelorgel</translation>
    </message>
    <message>
        <source>Percussive Organ</source>
        <translation>Perkussive Orgel</translation>
    </message>
    <message>
        <source>Rock Organ</source>
        <translation>Rockorgel</translation>
    </message>
    <message>
        <source>Church Organ</source>
        <translation>Kirchenorgel</translation>
    </message>
    <message>
        <source>Reed Organ</source>
        <translation>Harmonium</translation>
    </message>
    <message>
        <source>Accordion</source>
        <translation>Akkordeon</translation>
    </message>
    <message>
        <source>Harmonica</source>
        <translation>Mundharmonika</translation>
    </message>
    <message>
        <source>Tango Accordion</source>
        <translation>Bandoneon</translation>
    </message>
    <message>
        <source>Guitars</source>
        <translation>Gitarren</translation>
    </message>
    <message>
        <source>Acoustic Guitar (nylon)</source>
        <translation>Akustikgitarre (Nylon)</translation>
    </message>
    <message>
        <source>Acoustic Guitar (steel)</source>
        <translation>Akustikgitarre (Stahl)</translation>
    </message>
    <message>
        <source>Electric Guitar (jazz)</source>
        <translation>E-Gitarre (Jazz)</translation>
    </message>
    <message>
        <source>Electric Guitar (clean)</source>
        <translation>E-Gitarre (clean)</translation>
    </message>
    <message>
        <source>Electric Guitar (muted)</source>
        <translation>E-Gitarre (gedämpft)</translation>
    </message>
    <message>
        <source>Overdriven Guitar</source>
        <translation>Übersteuerte Gitarre</translation>
    </message>
    <message>
        <source>Distortion Guitar</source>
        <translation>Verzerrte Gitarre</translation>
    </message>
    <message>
        <source>Guitar Harmonics</source>
        <translation>Gitarren-Flageolett</translation>
    </message>
    <message>
        <source>Basses</source>
        <translation>Bässe</translation>
    </message>
    <message>
        <source>Acoustic Bass</source>
        <translation>Akustikbass</translation>
    </message>
    <message>
        <source>Electric Bass (finger)</source>
        <translation>E-Bass (gezupft)</translation>
    </message>
    <message>
        <source>Electric Bass (pick)</source>
        <translation>E-Bass (Plektrum)</translation>
    </message>
    <message>
        <source>Fretless Bass</source>
        <translation>Bundloser Bass</translation>
    </message>
    <message>
        <source>Slap Bass 1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Slap Bass 2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Synth Bass 1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Synth Bass 2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Strings</source>
        <translation>Streicher</translation>
    </message>
    <message>
        <source>Violin</source>
        <translation>Violine</translation>
    </message>
    <message>
        <source>Viola</source>
        <translation>Bratsche</translation>
    </message>
    <message>
        <source>Cello</source>
        <translation>Violoncello</translation>
    </message>
    <message>
        <source>Contrabass</source>
        <translation>Kontrabass</translation>
    </message>
    <message>
        <source>Tremolo Strings</source>
        <translation>Tremolo-Streicher</translation>
    </message>
    <message>
        <source>Pizzicato Strings</source>
        <translation>Pizzicato-Streicher</translation>
    </message>
    <message>
        <source>Orchestral Harp</source>
        <translation>Harfe</translation>
    </message>
    <message>
        <source>Timpani</source>
        <translation>Pauken</translation>
    </message>
    <message>
        <source>Ensemble</source>
        <translation>Ensemble</translation>
    </message>
    <message>
        <source>String Ensemble 1</source>
        <translation>Streichensemble 1</translation>
    </message>
    <message>
        <source>String Ensemble 2</source>
        <translation>Streichensemble 2</translation>
    </message>
    <message>
        <source>SynthStrings 1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SynthStrings 2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choir Aahs</source>
        <translation>Chor „Aah“</translation>
    </message>
    <message>
        <source>Voice Oohs</source>
        <translation>Stimme „Ooh“</translation>
    </message>
    <message>
        <source>Synth Voice</source>
        <translation>Synth-Stimme</translation>
    </message>
    <message>
        <source>Orchestra Hit</source>
        <translation>Orchesterschlag</translation>
    </message>
    <message>
        <source>Brass</source>
        <translation>Blechbläser</translation>
    </message>
    <message>
        <source>Trumpet</source>
        <translation>Trompete</translation>
    </message>
    <message>
        <source>Trombone</source>
        <translation>Posaune</translation>
    </message>
    <message>
        <source>Tuba</source>
        <translation>Tuba</translation>
    </message>
    <message>
        <source>Muted Trumpet</source>
        <translation>Gedämpfte Trompete</translation>
    </message>
    <message>
        <source>French Horn</source>
        <translation>Waldhorn</translation>
    </message>
    <message>
        <source>Brass Section</source>
        <translation>Bläsersatz</translation>
    </message>
    <message>
        <source>SynthBrass 1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SynthBrass 2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reed</source>
        <translation>Rohrblattinstrumente</translation>
    </message>
    <message>
        <source>Soprano Sax</source>
        <translation>Sopransaxophon</translation>
    </message>
    <message>
        <source>Alto Sax</source>
        <translation>Altsaxophon</translation>
    </message>
    <message>
        <source>Tenor Sax</source>
        <translation>Tenorsaxophon</translation>
    </message>
    <message>
        <source>Baritone Sax</source>
        <translation>Baritonsaxophon</translation>
    </message>
    <message>
        <source>Oboe</source>
        <translation>Oboe</translation>
    </message>
    <message>
        <source>English Horn</source>
        <translation>Englischhorn</translation>
    </message>
    <message>
        <source>Bassoon</source>
        <translation>Fagott</translation>
    </message>
    <message>
        <source>Clarinet</source>
        <translation>Klarinette</translation>
    </message>
    <message>
        <source>Pipe</source>
        <translation>Flöten</translation>
    </message>
    <message>
        <source>Piccolo</source>
        <translation>Piccoloflöte</translation>
    </message>
    <message>
        <source>Flute</source>
        <translation>Querflöte</translation>
    </message>
    <message>
        <source>Recorder</source>
        <translation>Blockflöte</translation>
    </message>
    <message>
        <source>Pan Flute</source>
        <translation>Panflöte</translation>
    </message>
    <message>
        <source>Blown Bottle</source>
        <translation>Flaschenblasen</translation>
    </message>
    <message>
        <source>Skakuhachi</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Whistle</source>
        <translation>Pfeifen</translation>
    </message>
    <message>
        <source>Ocarina</source>
        <translation>Okarina</translation>
    </message>
    <message>
        <source>Synth Lead</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lead 1 (square)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lead 2 (sawtooth)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lead 3 (calliope)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lead 4 (chiff)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lead 5 (charang)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lead 6 (voice)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lead 7 (fifths)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lead 8 (bass+lead)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Synth Pad</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pad 1 (new age)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pad 2 (warm)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pad 3 (polysynth)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pad 4 (choir)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pad 5 (bowed)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pad 6 (metallic)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pad 7 (halo)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pad 8 (sweep)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Synth Effects</source>
        <translation>Synth-Effekte</translation>
    </message>
    <message>
        <source>FX 1 (rain)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>FX 2 (soundtrack)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>FX 3 (crystal)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>FX 4 (atmosphere)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>FX 5 (brightness)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>FX 6 (goblins)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>FX 7 (echoes)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>FX 8 (sci-fi)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ethnic</source>
        <translation>Ethnische Instrumente</translation>
    </message>
    <message>
        <source>Sitar</source>
        <translation>Sitar</translation>
    </message>
    <message>
        <source>Banjo</source>
        <translation>Banjo</translation>
    </message>
    <message>
        <source>Shamisen</source>
        <translation>Shamisen</translation>
    </message>
    <message>
        <source>Koto</source>
        <translation>Koto</translation>
    </message>
    <message>
        <source>Kalimba</source>
        <translation>Kalimba</translation>
    </message>
    <message>
        <source>Bagpipe</source>
        <translation>Dudelsack</translation>
    </message>
    <message>
        <source>Fiddle</source>
        <translation>Fiedel</translation>
    </message>
    <message>
        <source>Shanai</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Percussive</source>
        <translation>Schlaginstrumente</translation>
    </message>
    <message>
        <source>Tinkle Bell</source>
        <translation>Glöckchen</translation>
    </message>
    <message>
        <source>Agogo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Steel Drums</source>
        <translation>Steeldrums</translation>
    </message>
    <message>
        <source>Woodblock</source>
        <translation>Holzblock</translation>
    </message>
    <message>
        <source>Taiko Drum</source>
        <translation>Taiko-Trommel</translation>
    </message>
    <message>
        <source>Melodic Tom</source>
        <translation>Melodische Tom</translation>
    </message>
    <message>
        <source>Synth Drum</source>
        <translation>Synth-Trommel</translation>
    </message>
    <message>
        <source>Reverse Cymbal</source>
        <translation>Rückwärts-Becken</translation>
    </message>
    <message>
        <source>Sound Effects</source>
        <translation>Geräuscheffekte</translation>
    </message>
    <message>
        <source>Guitar Fret Noise</source>
        <translation>Gitarren-Griffgeräusch</translation>
    </message>
    <message>
        <source>Breath Noise</source>
        <translation>Atemgeräusch</translation>
    </message>
    <message>
        <source>Seashore</source>
        <translation>Meeresbrandung</translation>
    </message>
    <message>
        <source>Bird Tweet</source>
        <translation>Vogelgezwitscher</translation>
    </message>
    <message>
        <source>Telephone Ring</source>
        <translation>Telefonklingeln</translation>
    </message>
    <message>
        <source>Helicopter</source>
        <translation>Hubschrauber</translation>
    </message>
    <message>
        <source>Applause</source>
        <translation>Applaus</translation>
    </message>
    <message>
        <source>Gunshot</source>
        <translation>Schuss</translation>
    </message>
</context>
<context>
    <name>NavigationOptionsDialog</name>
    <message>
        <source>(when off, hold %1 to select)</source>
        <translation>(wenn aus, zum Auswählen %1 halten)</translation>
    </message>
    <message>
        <source>When checked, dragging sets the selection. When unchecked, dragging moves the cursor instead, and you hold the %1 key to select. This protects the selection from accidental changes.</source>
        <translation>Wenn aktiviert, setzt Ziehen die Auswahl. Wenn nicht, bewegt Ziehen stattdessen den Cursor, und zum Auswählen halten Sie die Taste %1. So ist die Auswahl vor versehentlichen Änderungen geschützt.</translation>
    </message>
    <message>
        <source>When checked, the crosshair will be shown on all views when moving the mouse over them. When this is off, the crosshair will only be shown on the short-term view / spectrum, and on the scales.</source>
        <translation>Wenn aktiviert, erscheint das Fadenkreuz in allen Ansichten, über die die Maus fährt. Wenn nicht, erscheint es nur in der Kurzzeitansicht / im Spektrum und auf den Skalen.</translation>
    </message>
    <message>
        <source>Show a vertical line through the cursor&apos;s time position when the crosshair is visible.</source>
        <translation>Bei sichtbarem Fadenkreuz eine senkrechte Linie durch die Zeitposition des Cursors zeigen.</translation>
    </message>
    <message>
        <source>Show a horizontal line through the cursor&apos;s frequency when the crosshair is visible.</source>
        <translation>Bei sichtbarem Fadenkreuz eine waagerechte Linie durch die Frequenz des Cursors zeigen.</translation>
    </message>
    <message>
        <source>Show a horizontal line through the cursor&apos;s intensity value on intensity axes such as the spectrum.</source>
        <translation>Eine waagerechte Linie durch den Intensitätswert des Cursors auf Intensitätsachsen wie dem Spektrum zeigen.</translation>
    </message>
    <message>
        <source>Add small helper lines around the time cursor that mark the effective time range of the spectrum and pitch window functions.</source>
        <translation>Kleine Hilfslinien um den Zeitcursor zeichnen, die den wirksamen Zeitbereich der Fensterfunktionen für Spektrum und Tonhöhe markieren.</translation>
    </message>
    <message>
        <source>Show a live spectrum slice at the mouse position whenever the cursor hovers over the spectrogram.</source>
        <translation>Ein Live-Spektrum an der Mausposition zeigen, sobald der Cursor über dem Spektrogramm steht.</translation>
    </message>
    <message>
        <source>Automatically update the Long-Term Average Spectrum to match the current time selection.</source>
        <translation>Das Langzeit-Mittelwertspektrum automatisch an die aktuelle Zeitauswahl anpassen.</translation>
    </message>
    <message>
        <source>Ctrl</source>
        <translation>Strg</translation>
    </message>
    <message>
        <source>Alt</source>
        <translation>Alt</translation>
    </message>
    <message>
        <source>Shift</source>
        <translation>Umschalt</translation>
    </message>
    <message>
        <source>Pointer &amp; Selection</source>
        <translation>Zeiger &amp; Auswahl</translation>
    </message>
    <message>
        <source>Pointer Mode</source>
        <translation>Zeigermodus</translation>
    </message>
    <message>
        <source>Drag selects</source>
        <translation>Ziehen wählt aus</translation>
    </message>
    <message>
        <source>Always Show Crosshair</source>
        <translation>Fadenkreuz immer zeigen</translation>
    </message>
    <message>
        <source>(show cursor crosshair when pointing)</source>
        <translation>(Fadenkreuz beim Zeigen anzeigen)</translation>
    </message>
    <message>
        <source>Time Cursor Line</source>
        <translation>Zeit-Cursorlinie</translation>
    </message>
    <message>
        <source>Frequency Cursor Line</source>
        <translation>Frequenz-Cursorlinie</translation>
    </message>
    <message>
        <source>Intensity Cursor Line</source>
        <translation>Intensitäts-Cursorlinie</translation>
    </message>
    <message>
        <source>time range on crosshair</source>
        <translation>Zeitbereich am Fadenkreuz</translation>
    </message>
    <message>
        <source>Enable Hover Spectrum</source>
        <translation>Spektrum unter dem Mauszeiger</translation>
    </message>
    <message>
        <source>(show Spectrum at mouse position)</source>
        <translation>(Spektrum an der Mausposition zeigen)</translation>
    </message>
    <message>
        <source>Long Term Average Spectrum</source>
        <translation>Langzeit-Mittelwertspektrum</translation>
    </message>
    <message>
        <source>Sync Average Spectrum with Selection</source>
        <translation>Mittelwertspektrum mit der Auswahl abgleichen</translation>
    </message>
    <message>
        <source>Keyboard Modifiers</source>
        <translation>Zusatztasten</translation>
    </message>
    <message>
        <source>Click + drag</source>
        <translation>Klicken + Ziehen</translation>
    </message>
    <message>
        <source>Wheel</source>
        <translation>Mausrad</translation>
    </message>
    <message>
        <source>(no modifier)</source>
        <translation>(keine Zusatztaste)</translation>
    </message>
    <message>
        <source>Zoom primary axis</source>
        <translation>Hauptachse zoomen</translation>
    </message>
    <message>
        <source>Zoom Timeline</source>
        <translation>Zeitleiste zoomen</translation>
    </message>
    <message>
        <source>Slow pointer for more precision</source>
        <translation>Langsamer Zeiger für mehr Genauigkeit</translation>
    </message>
    <message>
        <source>Scroll</source>
        <translation>Rollen</translation>
    </message>
    <message>
        <source>Reverse snapping</source>
        <translation>Einrasten umkehren</translation>
    </message>
    <message>
        <source>Zoom frequency axis</source>
        <translation>Frequenzachse zoomen</translation>
    </message>
    <message>
        <source>learn more</source>
        <translation>mehr erfahren</translation>
    </message>
    <message>
        <source>Set selection</source>
        <translation>Auswahl setzen</translation>
    </message>
    <message>
        <source>Set selection (always)</source>
        <translation>Auswahl setzen (immer)</translation>
    </message>
    <message>
        <source>Set playback position</source>
        <translation>Wiedergabeposition setzen</translation>
    </message>
</context>
<context>
    <name>NavigationOptionsParent</name>
    <message>
        <source>Navigation</source>
        <translation>Navigation</translation>
    </message>
    <message>
        <source>Navigation Settings</source>
        <translation>Navigations-Einstellungen</translation>
    </message>
    <message>
        <source>Pointer &amp; Selection</source>
        <translation>Zeiger &amp; Auswahl</translation>
    </message>
    <message>
        <source>Trackpad</source>
        <translation>Trackpad</translation>
    </message>
</context>
<context>
    <name>NewVersionDialog</name>
    <message>
        <source>Check for new version</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Checking if a new version is available,&lt;br/&gt;please wait...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Visit %1 to download the new version.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You already have the latest version (%1).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ok</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Visit %1 to check for new version manually.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>There was a problem while checking for a new version.
Check your internet connection and try again.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>NormalizeDialog</name>
    <message>
        <source>Normalize</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Normalizing time range</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Current maximum:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Normalize maximum amplitude to:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Normalize stereo channels independently</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Normalizing time range %1 to %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Left: %1 dB, Right: %2 dB</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(loudest)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(quietest)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>NumericEditSpinBox</name>
    <message>
        <source>%</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>cent</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>min</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>steps/s</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>OSXHelpButton</name>
    <message>
        <source>Help</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>OpenVideolinkDialog</name>
    <message>
        <source>In your browser, copy a valid link to a webpage that contains audio or video content, and paste it here.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The clipboard does not seem to contain a valid URL.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Checking URL...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Duration:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Could not open URL</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select Folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save As</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All Files (*.*)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sign in to this website in Firefox or Safari, then paste the link again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This website requires you to be signed in before the video can be downloaded.

Please open the website in Firefox or Safari and sign in there, then try the download again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The website refused the request. Try again, or sign in to it in Firefox or Safari.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The website refused to hand over the media data.

This often passes on its own within seconds, so simply trying the same link again is worth doing first.

If it keeps happening, the website is withholding the media from anonymous visitors. Sign in to it in Firefox or Safari, then paste the link again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The website could not be reached. Please check your internet connection.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The website could not be reached.

Please check that your computer is connected to the internet, then try again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This video is not available in your country.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The provider does not make this video available in your country.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This video is unavailable. It may be private, removed, or restricted.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This video is unavailable.

It may be private, it may have been removed, or it may be restricted to certain viewers.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The selected format is no longer offered. Please paste the link again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The selected format is no longer offered by the website.

Please paste the link again to reload the list of available formats.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This website could not be read. Please try again later.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This website uses a protection mechanism that could not be handled.

This usually resolves itself within a few days, once the external component has been updated. Technical details have been written to the log file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This link is not supported.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This link is not supported.

Please check that it points directly at a page containing audio or video content.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This link is a playlist or channel. Please use a link to a single video.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This link points to a playlist or a channel, not to a single video.

Please open the video you want in your browser and use its own link.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This link took too long to read. Please try again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reading this link took too long, so it was stopped.

Please check that your computer is connected to the internet and try again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The selected video could not be downloaded.

Please try a different format or link. Technical details have been written to the log file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Format</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Extension</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Quality</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sample Rate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Audio Codec</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bitrate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Size</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Resolution</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>FPS</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Video Codec</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>none - download audio only</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>OutputVolumeSlider</name>
    <message>
        <source>Output Device</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Panes</name>
    <message>
        <source>Spectrogram</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Spectrum</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Keyboard</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Amplitude scale</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Frequency scale</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Intensity scale</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Time scale</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Staff</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Time ruler</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Waveform</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Document panes</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PlaybackSettingsDialog</name>
    <message>
        <source>Playback</source>
        <translation>Wiedergabe</translation>
    </message>
    <message>
        <source>Playback Settings</source>
        <translation>Wiedergabe-Einstellungen</translation>
    </message>
    <message>
        <source>Piano Instrument:</source>
        <translation>Klavier-Instrument:</translation>
    </message>
    <message>
        <source>Instrument for piano and note slider fundamentals. Choose a MIDI Instrument, or the Sine Wave Generator (the first entry in the list).</source>
        <translation>Instrument für das Klavier und die Grundtöne der Notenschieber. Wählen Sie ein MIDI-Instrument oder den Sinusgenerator (der erste Eintrag der Liste).</translation>
    </message>
    <message>
        <source>Harmonic Instrument:</source>
        <translation>Oberton-Instrument:</translation>
    </message>
    <message>
        <source>Instrument for harmonics and subharmonics of note sliders. Choose a MIDI Instrument, or the Sine Wave Generator (the first entry in the list).</source>
        <translation>Instrument für die Ober- und Untertöne der Notenschieber. Wählen Sie ein MIDI-Instrument oder den Sinusgenerator (der erste Eintrag der Liste).</translation>
    </message>
    <message>
        <source>Recording:</source>
        <translation>Aufnahme:</translation>
    </message>
    <message>
        <source>Vowel Chart / Generator:</source>
        <translation>Vokaldiagramm / Generator:</translation>
    </message>
    <message>
        <source>Master Volume:</source>
        <translation>Gesamtlautstärke:</translation>
    </message>
    <message>
        <source>Loop playback</source>
        <translation>Wiedergabe in Schleife</translation>
    </message>
    <message>
        <source>During playback, repeat the current selection or file in a loop.</source>
        <translation>Bei der Wiedergabe die aktuelle Auswahl oder Datei in einer Schleife wiederholen.</translation>
    </message>
    <message>
        <source>Devices</source>
        <translation>Geräte</translation>
    </message>
    <message>
        <source>Wave Output Device:</source>
        <translation>Audio-Ausgabegerät:</translation>
    </message>
    <message>
        <source>Select the wave device for playing back your recordings and for the Sine Wave Generator.</source>
        <translation>Wählen Sie das Audiogerät für die Wiedergabe Ihrer Aufnahmen und für den Sinusgenerator.</translation>
    </message>
    <message>
        <source>Test Wave Playback</source>
        <translation>Audiowiedergabe testen</translation>
    </message>
    <message>
        <source>MIDI Output Device:</source>
        <translation>MIDI-Ausgabegerät:</translation>
    </message>
    <message>
        <source>Select the MIDI device for playing the instrument associated with the piano keyboard.</source>
        <translation>Wählen Sie das MIDI-Gerät, das das Instrument der Klaviatur spielt.</translation>
    </message>
    <message>
        <source>Test MIDI Playback</source>
        <translation>MIDI-Wiedergabe testen</translation>
    </message>
    <message>
        <source>MIDI Input Device:</source>
        <translation>MIDI-Eingabegerät:</translation>
    </message>
    <message>
        <source>Select an external MIDI keyboard for driving the piano keys.</source>
        <translation>Wählen Sie ein externes MIDI-Keyboard, das die Klaviertasten spielt.</translation>
    </message>
    <message>
        <source>Master Volume for all audio playback: %1%</source>
        <translation>Gesamtlautstärke aller Wiedergaben: %1%</translation>
    </message>
    <message>
        <source>Volume for piano and note slider fundamentals: %1%</source>
        <translation>Lautstärke für Klavier und Grundtöne der Notenschieber: %1%</translation>
    </message>
    <message>
        <source>Volume for harmonics and subharmonics: %1%</source>
        <translation>Lautstärke für Ober- und Untertöne: %1%</translation>
    </message>
    <message>
        <source>Volume for playing recorded audio content: %1%</source>
        <translation>Lautstärke für die Wiedergabe von Aufnahmen: %1%</translation>
    </message>
    <message>
        <source>Volume for Vowel Chart and Sound Generator live playback: %1%</source>
        <translation>Lautstärke für Vokaldiagramm und Klanggenerator: %1%</translation>
    </message>
</context>
<context>
    <name>Profile</name>
    <message>
        <source>EGG Settings</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ProfileList</name>
    <message>
        <source>Uncategorized</source>
        <translation>Ohne Kategorie</translation>
    </message>
    <message>
        <source>Settings Profiles</source>
        <translation>Einstellungsprofile</translation>
    </message>
</context>
<context>
    <name>ProfileManagerDlg</name>
    <message>
        <source>Uncategorized</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Success</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The settings from the profile &quot;%1&quot; were applied.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The current settings were saved into the profile
&quot;%1&quot;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New profile</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 Settings (*.lmxp);;All Files (*.*)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file %1 could not be loaded.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Successfully imported the profile
&quot;%1&quot;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Import File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The profile &quot;%1&quot; was written to the file
&quot;%2&quot;.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ProjectMediaBrowser</name>
    <message>
        <source>External files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Files in the project</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Temporary session files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Working copies</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Missing files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Project Media</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Session</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Name:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Location:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Storage:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Format:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Length:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Media files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Media Information</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show in Folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copy Path</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>not saved yet</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>project bundle</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>media file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>modified</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>unmodified</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>will be saved as a project</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>track reads %1 Hz</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>empty</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 frames</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Format</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Size</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Starts at</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Referenced where they are. The project does not own them, so moving or deleting one breaks this session.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stored inside the project and copied with it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stored inside %1 and copied with it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Created by this session and removed when it is closed. Saving as a project keeps their content.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Converted audio the analyzer reads. Managed under Settings &gt; Advanced Settings &gt; Cache Folder.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This session still refers to them, but they are no longer at that path.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Audio</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The analyzer reads this file through a decoded copy in the conversion cache.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file this session was opened from.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Where this stream&apos;s content begins on the timeline. Positive: behind a gap or silence; negative: its head is clipped at the start.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Profile:</source>
        <translation>Profil:</translation>
    </message>
    <message>
        <source>Rename / Copy</source>
        <translation>Umbenennen / Kopieren</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>Read-only</source>
        <translation>Schreibgeschützt</translation>
    </message>
    <message>
        <source>Invalid Location</source>
        <translation>Ungültiger Speicherort</translation>
    </message>
    <message>
        <source>Please choose another location, such as your Documents folder.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Confirm Deletion</source>
        <translation>Löschen bestätigen</translation>
    </message>
    <message>
        <source>Delete &apos;%1&apos;?</source>
        <translation>&apos;%1&apos; löschen?</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Beschreibung</translation>
    </message>
    <message>
        <source>Converting audio file</source>
        <translation>Audiodatei wird umgewandelt</translation>
    </message>
    <message>
        <source>Adding audio track</source>
        <translation>Audiospur wird hinzugefügt</translation>
    </message>
    <message>
        <source>The website refused the request - trying again...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>uncategorized</source>
        <translation>ohne Kategorie</translation>
    </message>
    <message>
        <source>No release for this computer was found.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The download did not complete.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 could not be installed.

%2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>Lumarel Project (*.lmproj)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save Project As</source>
        <translation>Projekt speichern unter</translation>
    </message>
    <message>
        <source>Time (s)</source>
        <translation>Zeit (s)</translation>
    </message>
    <message>
        <source>Time (m:s)</source>
        <translation>Zeit (m:s)</translation>
    </message>
    <message>
        <source>Time (h:m:s)</source>
        <translation>Zeit (h:m:s)</translation>
    </message>
    <message>
        <source>Frequency (Hz)</source>
        <translation>Frequenz (Hz)</translation>
    </message>
    <message>
        <source>Intensity (dB)</source>
        <translation>Intensität (dB)</translation>
    </message>
    <message>
        <source>Amplitude</source>
        <translation>Amplitude</translation>
    </message>
    <message>
        <source>First Resonance Frequency</source>
        <translation>Erste Resonanzfrequenz</translation>
    </message>
    <message>
        <source>Second Resonance Frequency</source>
        <translation>Zweite Resonanzfrequenz</translation>
    </message>
    <message>
        <source>Time (ms)</source>
        <translation>Zeit (ms)</translation>
    </message>
    <message>
        <source>Contact Quotient</source>
        <translation>Kontaktquotient</translation>
    </message>
    <message>
        <source>EGG cycle_time</source>
        <translation>EGG Zykluszeit</translation>
    </message>
    <message>
        <source>dEGG cycle_time</source>
        <translation>dEGG Zykluszeit</translation>
    </message>
    <message>
        <source>Vibrato Rate (Hz)</source>
        <translation>Vibratorate (Hz)</translation>
    </message>
    <message>
        <source>Vibrato Extent (ct)</source>
        <translation>Vibratoumfang (ct)</translation>
    </message>
    <message>
        <source>Distance (m)</source>
        <translation>Abstand (m)</translation>
    </message>
</context>
<context>
    <name>QtTreePropertyBrowser</name>
    <message>
        <source>Property</source>
        <translation>Eigenschaft</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>Wert</translation>
    </message>
</context>
<context>
    <name>QtVariantPropertyManager</name>
    <message>
        <source>Family</source>
        <translation>Schriftart</translation>
    </message>
    <message>
        <source>Point Size</source>
        <translation>Schriftgröße</translation>
    </message>
    <message>
        <source>Bold</source>
        <translation>Fett</translation>
    </message>
    <message>
        <source>True</source>
        <translation>Ja</translation>
    </message>
    <message>
        <source>False</source>
        <translation>Nein</translation>
    </message>
</context>
<context>
    <name>RecordingSettingsBase</name>
    <message>
        <source>Mono</source>
        <translation>Mono</translation>
    </message>
    <message>
        <source>Stereo</source>
        <translation>Stereo</translation>
    </message>
</context>
<context>
    <name>RecordingSettingsDialog</name>
    <message>
        <source>Recording</source>
        <translation>Aufnahme</translation>
    </message>
    <message>
        <source>Input Device:</source>
        <translation>Eingabegerät:</translation>
    </message>
    <message>
        <source>Select the audio line from which to record the analyzer input.</source>
        <translation>Wählen Sie den Audioeingang, von dem die Analyse aufnimmt.</translation>
    </message>
    <message>
        <source>First Channel:</source>
        <translation>Erster Kanal:</translation>
    </message>
    <message>
        <source>Choose which physical input channel of a multi-channel audio device is used as the first channel of the recording. Only shown for devices with more than two inputs.</source>
        <translation>Wählen Sie, welcher physische Eingangskanal eines Mehrkanal-Audiogeräts der erste Kanal der Aufnahme ist. Nur bei Geräten mit mehr als zwei Eingängen sichtbar.</translation>
    </message>
    <message>
        <source>Recording Volume:</source>
        <translation>Aufnahmepegel:</translation>
    </message>
    <message>
        <source>Sensitivity of the selected microphone or input line. Adjust so the level meter peaks high but never clips, since clipping introduces artifacts in the spectrogram.</source>
        <translation>Empfindlichkeit des gewählten Mikrofons oder Eingangs. Stellen Sie ihn so ein, dass die Pegelanzeige hoch ausschlägt, aber nie übersteuert, denn Übersteuerung erzeugt Artefakte im Spektrogramm.</translation>
    </message>
    <message>
        <source>Enable ASIO</source>
        <translation>ASIO aktivieren</translation>
    </message>
    <message>
        <source>play back input while recording</source>
        <translation>Eingang während der Aufnahme mithören</translation>
    </message>
    <message>
        <source>Quality</source>
        <translation>Qualität</translation>
    </message>
    <message>
        <source>default settings for new recordings</source>
        <translation>Standard für neue Aufnahmen</translation>
    </message>
    <message>
        <source>Sampling Rate:</source>
        <translation>Abtastrate:</translation>
    </message>
    <message>
        <source>&lt;b&gt;Sampling Rate = Measurable Frequency Range&lt;/b&gt;&lt;br/&gt;The number of amplitude measurements (samples) per second taken from the recording source.&lt;br/&gt;&lt;br/&gt;&lt;b&gt;Note:&lt;/b&gt; A digital recording will not accurately measure frequencies above half of the sampling rate.&lt;br/&gt;For example, if the sampling rate is 11025 samples per second, then the analyzer can measure frequencies up to around 5500 Hz.</source>
        <translation>&lt;b&gt;Abtastrate = messbarer Frequenzbereich&lt;/b&gt;&lt;br/&gt;Die Anzahl der Amplitudenmessungen (Abtastwerte) pro Sekunde, die von der Aufnahmequelle genommen werden.&lt;br/&gt;&lt;br/&gt;&lt;b&gt;Hinweis:&lt;/b&gt; Eine digitale Aufnahme misst Frequenzen oberhalb der halben Abtastrate nicht genau.&lt;br/&gt;Bei einer Abtastrate von 11025 Abtastwerten pro Sekunde misst die Analyse zum Beispiel Frequenzen bis etwa 5500 Hz.</translation>
    </message>
    <message>
        <source>Channels:</source>
        <translation>Kanäle:</translation>
    </message>
    <message>
        <source>&lt;b&gt;Channel Recording Format&lt;/b&gt;&lt;br/&gt;Determines if the recording is internally stored as mono or stereo.&lt;br/&gt;A mono signal can also be extracted from the left or right stereo channel.</source>
        <translation>&lt;b&gt;Kanalformat der Aufnahme&lt;/b&gt;&lt;br/&gt;Legt fest, ob die Aufnahme intern mono oder stereo gespeichert wird.&lt;br/&gt;Ein Monosignal kann auch aus dem linken oder rechten Stereokanal gewonnen werden.</translation>
    </message>
    <message>
        <source>Sample Size:</source>
        <translation>Bittiefe:</translation>
    </message>
    <message>
        <source>&lt;b&gt;Number of bits per sample&lt;/b&gt;&lt;br/&gt;16 bit is standard CD quality and is fine for direct analysis.&lt;br/&gt;24 and 32 bit can be used when the recording should be edited or amplified later, or when a very high dynamic range is needed.</source>
        <translation>&lt;b&gt;Anzahl der Bits pro Abtastwert&lt;/b&gt;&lt;br/&gt;16 Bit entspricht CD-Qualität und genügt für die direkte Analyse.&lt;br/&gt;24 und 32 Bit eignen sich, wenn die Aufnahme später bearbeitet oder verstärkt werden soll oder ein sehr hoher Dynamikumfang nötig ist.</translation>
    </message>
    <message>
        <source>settings currently in use</source>
        <translation>derzeit verwendete Einstellungen</translation>
    </message>
    <message>
        <source>&lt;b&gt;Displayed Channel Format&lt;/b&gt;&lt;br/&gt;Determines how the current recording is displayed. For stereo recordings, you can display either channel separately, both channels mixed, or display them as audio and EGG.</source>
        <translation>&lt;b&gt;Angezeigtes Kanalformat&lt;/b&gt;&lt;br/&gt;Legt fest, wie die aktuelle Aufnahme angezeigt wird. Bei Stereoaufnahmen können Sie jeden Kanal einzeln, beide Kanäle gemischt oder als Audio und EGG anzeigen.</translation>
    </message>
    <message>
        <source>Temp Folder:</source>
        <translation>Temporärer Ordner:</translation>
    </message>
    <message>
        <source>The folder where the incoming recorded data will be saved. Make sure you have enough remaining space there.</source>
        <translation>Der Ordner, in dem die eingehenden Aufnahmedaten gespeichert werden. Achten Sie darauf, dass dort genug Platz frei ist.</translation>
    </message>
    <message>
        <source>Click to select the temp folder.</source>
        <translation>Klicken, um den temporären Ordner zu wählen.</translation>
    </message>
    <message>
        <source>Channel %1</source>
        <translation>Kanal %1</translation>
    </message>
    <message>
        <source>Channels %1-%2</source>
        <translation>Kanäle %1–%2</translation>
    </message>
    <message>
        <source>Recording input volume: %1%</source>
        <translation>Aufnahmepegel: %1%</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>%1 Hz</source>
        <translation>%1 Hz</translation>
    </message>
</context>
<context>
    <name>RecordingSettingsParent</name>
    <message>
        <source>Recording</source>
        <translation>Aufnahme</translation>
    </message>
    <message>
        <source>Recording Settings</source>
        <translation>Aufnahme-Einstellungen</translation>
    </message>
    <message>
        <source>Audio</source>
        <translation>Audio</translation>
    </message>
</context>
<context>
    <name>RemoveMarkerFileDialog</name>
    <message>
        <source>Remove File / Marker List Entry</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>What would you like to do with this file?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>filename</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove list entry only</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete file on disk</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>RulerCommand</name>
    <message>
        <source>Change ruler</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SampleLibraryDialog</name>
    <message>
        <source>Sample Library</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Description</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Test Recordings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A clip and a click track for measuring how far several recording devices drift apart while recording the same event.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clock-Drift Reference</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1  ·  %2  ·  %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Generated on this computer - no download</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%n sample(s)</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>Downloading sample &quot;%1&quot;...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The downloaded file of the sample &quot;%1&quot; did not match the sample library&apos;s copy and was removed.&lt;br/&gt;Please try again.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SaveProfileDialog</name>
    <message>
        <source>Uncategorized</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Write application settings to profile..</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>User Profile</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Profile Name Conflict</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A read-only profile already exists with the name &apos;%1&apos;. Your profile will be automatically renamed to &apos;%2&apos;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Success</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The current application settings were saved into the profile
&quot;%1&quot;.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SaveProjectAsDialog</name>
    <message>
        <source>Lumarel Project (*.lmproj)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>project</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copy the original source media (e.g. video clips) into the project so it stays valid if the originals are moved or deleted. Larger, but self-contained and portable. The edited audio is always embedded either way.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save Project As</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Project File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Output Folder:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>use location of current recording</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>open folder after saving</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File Name:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>use name of current recording</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Source Media</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Include source media (self-contained project)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open the online manual for this dialog.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please specify a folder for saving the project.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please specify a file name.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The project &quot;%1&quot; already exists.
Do you want to replace it?</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SaveSchemaDialog</name>
    <message>
        <source>Create New Profile</source>
        <translation>Neues Profil anlegen</translation>
    </message>
    <message>
        <source>Rename / Copy Profile</source>
        <translation>Profil umbenennen / kopieren</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>Please select a Save Action before trying to save the new profile.</source>
        <translation>Bitte vor dem Speichern des neuen Profils eine Speicheraktion wählen.</translation>
    </message>
    <message>
        <source>%1 Settings (*.lmxp);;All Files (*.*)</source>
        <translation>%1-Einstellungen (*.lmxp);;Alle Dateien (*.*)</translation>
    </message>
    <message>
        <source>Export File</source>
        <translation>Datei exportieren</translation>
    </message>
    <message>
        <source>The profile was written to the file
&quot;%1&quot;.</source>
        <translation>Das Profil wurde in die Datei
„%1“ geschrieben.</translation>
    </message>
</context>
<context>
    <name>ScaleOptionsForm</name>
    <message>
        <source>Piano Notes</source>
        <translation>Klaviernoten</translation>
    </message>
    <message>
        <source>Frequency Scale Ticks</source>
        <translation>Teilstriche der Frequenzskala</translation>
    </message>
    <message>
        <source>Fixed increments</source>
        <translation>Feste Abstände</translation>
    </message>
    <message>
        <source>Frequency Scale</source>
        <translation>Frequenzskala</translation>
    </message>
    <message>
        <source>Scale Range</source>
        <translation>Skalenbereich</translation>
    </message>
    <message>
        <source>from:</source>
        <translation>von:</translation>
    </message>
    <message>
        <source>to:</source>
        <translation>bis:</translation>
    </message>
    <message>
        <source>Frequency Display</source>
        <translation>Frequenzdarstellung</translation>
    </message>
    <message>
        <source>linear</source>
        <translation>linear</translation>
    </message>
    <message>
        <source>logarithmic</source>
        <translation>logarithmisch</translation>
    </message>
    <message>
        <source>Musical Notes</source>
        <translation>Noten</translation>
    </message>
    <message>
        <source>show note name</source>
        <translation>Notennamen zeigen</translation>
    </message>
    <message>
        <source>show frequency</source>
        <translation>Frequenz zeigen</translation>
    </message>
    <message>
        <source>Accidental:</source>
        <translation>Vorzeichen:</translation>
    </message>
    <message>
        <source>Concert Pitch A:</source>
        <translation>Kammerton A:</translation>
    </message>
    <message>
        <source>Reset to 440 Hz</source>
        <translation>Auf 440 Hz zurücksetzen</translation>
    </message>
    <message>
        <source>Notation System:</source>
        <translation>Notensystem:</translation>
    </message>
    <message>
        <source>Background Lines</source>
        <translation>Hintergrundlinien</translation>
    </message>
    <message>
        <source>draw background lines:</source>
        <translation>Hintergrundlinien zeichnen:</translation>
    </message>
    <message>
        <source>Color by Frequency</source>
        <translation>Nach Frequenz färben</translation>
    </message>
    <message>
        <source>Pitch Line</source>
        <translation>Tonhöhenlinie</translation>
    </message>
    <message>
        <source>Piano Keys</source>
        <translation>Klaviertasten</translation>
    </message>
    <message>
        <source>Staff View Notes</source>
        <translation>Noten der Notenansicht</translation>
    </message>
    <message>
        <source>Sliders</source>
        <translation>Notenschieber</translation>
    </message>
    <message>
        <source>Frequency Colormap:</source>
        <translation>Frequenz-Farbskala:</translation>
    </message>
    <message>
        <source>Set lowest displayed note.</source>
        <translation>Tiefste angezeigte Note festlegen.</translation>
    </message>
    <message>
        <source>Set highest displayed note.</source>
        <translation>Höchste angezeigte Note festlegen.</translation>
    </message>
    <message>
        <source>Lowest displayed frequency</source>
        <translation>Tiefste angezeigte Frequenz</translation>
    </message>
    <message>
        <source>Highest displayed frequency</source>
        <translation>Höchste angezeigte Frequenz</translation>
    </message>
    <message>
        <source>Use the linear scale for frequencies and notes. All harmonics will have the same distance to each other.</source>
        <translation>Lineare Skala für Frequenzen und Noten verwenden. Alle Obertöne haben denselben Abstand zueinander.</translation>
    </message>
    <message>
        <source>Use the log scale for frequencies and notes. All keys on the piano will have the same size.</source>
        <translation>Logarithmische Skala für Frequenzen und Noten verwenden. Alle Klaviertasten sind gleich groß.</translation>
    </message>
    <message>
        <source>Display the nearest piano note next to each note slider label, and its difference in cents.</source>
        <translation>Neben jeder Beschriftung der Notenschieber die nächste Klaviernote und ihre Abweichung in Cent zeigen.</translation>
    </message>
    <message>
        <source>Display the frequency of each note slider label in Hertz.</source>
        <translation>Die Frequenz jeder Notenschieber-Beschriftung in Hertz zeigen.</translation>
    </message>
    <message>
        <source>Use the sharp symbol as accidental.</source>
        <translation>Das Kreuz als Vorzeichen verwenden.</translation>
    </message>
    <message>
        <source>Use the flat symbol as accidental.</source>
        <translation>Das b als Vorzeichen verwenden.</translation>
    </message>
    <message>
        <source>Set the concert pitch that is used to calculate all note frequencies.</source>
        <translation>Den Kammerton festlegen, aus dem alle Notenfrequenzen berechnet werden.</translation>
    </message>
    <message>
        <source>Reset the concert pitch to the standard 440 Hz.</source>
        <translation>Den Kammerton auf die üblichen 440 Hz zurücksetzen.</translation>
    </message>
    <message>
        <source>Select the notation system for the piano keys and note names.</source>
        <translation>Das Notensystem für Klaviertasten und Notennamen wählen.</translation>
    </message>
    <message>
        <source>Display background lines of the selected type.</source>
        <translation>Hintergrundlinien der gewählten Art zeigen.</translation>
    </message>
    <message>
        <source>Choose what the background lines on the frequency scale represent: piano notes, frequency-scale ticks, or fixed-Hz increments.</source>
        <translation>Wählen Sie, wofür die Hintergrundlinien der Frequenzskala stehen: Klaviernoten, Teilstriche der Frequenzskala oder feste Abstände in Hz.</translation>
    </message>
    <message>
        <source>Set spacing between background lines in Hz.</source>
        <translation>Abstand der Hintergrundlinien in Hz festlegen.</translation>
    </message>
    <message>
        <source>Color the displayed pitch line according to its frequency, using the colormap shown below.</source>
        <translation>Die angezeigte Tonhöhenlinie nach ihrer Frequenz färben, mit der unten gezeigten Farbskala.</translation>
    </message>
</context>
<context>
    <name>ScaleWindow</name>
    <message>
        <source>Time (s)</source>
        <translation>Zeit (s)</translation>
    </message>
    <message>
        <source>Frequency (Hz)</source>
        <translation>Frequenz (Hz)</translation>
    </message>
    <message>
        <source>Level (dB)</source>
        <translation>Pegel (dB)</translation>
    </message>
</context>
<context>
    <name>SearchBoxEdit</name>
    <message>
        <source>&lt;search Markers&gt;</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SearchListBox</name>
    <message>
        <source>Marker texts</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Search marker texts</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File names</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Search file names and paths</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SendSupportRequestDialog</name>
    <message>
        <source>Send crash report</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;h3&gt;%1 quit unexpectedly&lt;/h3&gt;&lt;p&gt;Please send a report to &lt;b&gt;Tervane Software&lt;/b&gt; to help us fix this problem.&lt;/p&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Description:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>What were you doing in the app when the crash happened?
This is optional, but might help us find the problem faster.
Thank you</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Send Support Request</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;p&gt;Send a message to &lt;b&gt;Tervane Software&lt;/b&gt; along with your current &lt;a href=&quot;#settings&quot;&gt;settings&lt;/a&gt;&lt;br/&gt; and &lt;a href=&quot;#logfile&quot;&gt;log file&lt;/a&gt; of %1 to provide diagnostic information.&lt;br/&gt;Optionally, you can first run a &lt;a href=&quot;#systemCheck&quot;&gt;system check&lt;/a&gt; to measure performance.&lt;/p&gt;&lt;p&gt;Please enter your name and contact email address, and a description&lt;br/&gt;of your problem, suggestion, or question.&lt;/p&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>system check</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The %1 log file could not be found. Please run %2 again and try to reproduce the problem that you want to report to support. Then run this tool again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invalid Input</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The %1 field is empty. Please enter your %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>email</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>email address</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The email address you entered is invalid. Please enter a valid email address.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Success</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Your support request was successfully sent, thank you.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Send Error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>There was an error sending the support request. Please check that you are connected to the internet and try again. If this error persists please email </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>.&lt;br/&gt;&lt;br/&gt;&lt;i&gt;Error msg (%1).&lt;/i&gt;</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SetSelectionDialog</name>
    <message>
        <source>Set Selection</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>hh&apos;h&apos;mm&apos;m&apos;ss&apos;s&apos;.zzz</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>TextLabel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Period:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 Hz</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Length:</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SetSliderFrequencyDialog</name>
    <message>
        <source>Harmonic %1:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Subharmonic 1/%1:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set Slider Frequency</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Note:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Frequency:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fundamental:</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SetWindowSizeDialog</name>
    <message>
        <source>Set Window Size</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>HD: 1280x720</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Full HD: 1920x1080</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>4k: 3840x2160</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Custom:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Width:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Swap from and to</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Height:</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SettingsFileCheck</name>
    <message>
        <source>The settings file &apos;%1&apos; was not read: %2 It was kept as &apos;%3&apos;. Lumarel starts with the default settings.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The settings file &apos;%1&apos; was not read: %2 It could not be moved aside; Lumarel starts with the default settings and does not save them.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SettingsFileCheck_detail</name>
    <message>
        <source>It is not a regular file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>It is larger than %1 MB.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SettingsLockCheck</name>
    <message>
        <source>The settings cannot be saved: %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The settings cannot be saved: %1. Changes to the settings are kept until the program ends.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SliderOptionsDialog</name>
    <message>
        <source>Note Sliders</source>
        <translation>Notenschieber</translation>
    </message>
    <message>
        <source>show sliders</source>
        <translation>Schieber zeigen</translation>
    </message>
    <message>
        <source>If checked, sliders will be shown on top of the spectrogram and spectrum. If unchecked, the sliders still exist, but won&apos;t be displayed.</source>
        <translation>Wenn aktiviert, werden die Schieber über Spektrogramm und Spektrum gezeigt. Wenn nicht, bleiben die Schieber erhalten, werden aber nicht angezeigt.</translation>
    </message>
    <message>
        <source>fixate sliders on screen</source>
        <translation>Schieber am Bildschirm fixieren</translation>
    </message>
    <message>
        <source>If enabled, sliders will be fixated on the screen, even while the recording is scrolled. If disabled, sliders will be placed at specific times in the recording.</source>
        <translation>Wenn aktiviert, bleiben die Schieber am Bildschirm stehen, auch wenn die Aufnahme weiterläuft. Wenn nicht, stehen die Schieber an bestimmten Zeitpunkten der Aufnahme.</translation>
    </message>
    <message>
        <source>Number of note sliders:</source>
        <translation>Anzahl der Notenschieber:</translation>
    </message>
    <message>
        <source>Number of note sliders</source>
        <translation>Anzahl der Notenschieber</translation>
    </message>
    <message>
        <source>Note Slider Labels</source>
        <translation>Beschriftung der Notenschieber</translation>
    </message>
    <message>
        <source>note name</source>
        <translation>Notenname</translation>
    </message>
    <message>
        <source>Display the nearest piano note to a note slider, and the difference in cents.</source>
        <translation>Die nächste Klaviernote eines Notenschiebers und die Abweichung in Cent zeigen.</translation>
    </message>
    <message>
        <source>hide middle labels</source>
        <translation>mittlere Beschriftungen ausblenden</translation>
    </message>
    <message>
        <source>If checked, only the fundamental and highest harmonic of a slider will be shown with notename and frequency. The other harmonics will only have their number shown.</source>
        <translation>Wenn aktiviert, werden nur Grundton und höchster Oberton eines Schiebers mit Notenname und Frequenz gezeigt. Die übrigen Obertöne zeigen nur ihre Nummer.</translation>
    </message>
    <message>
        <source>If set, the sliders in the analyzer view will be made transparent so that the spectrogram underneath can shine through.</source>
        <translation>Wenn aktiviert, werden die Schieber in der Analyseansicht durchsichtig, sodass das Spektrogramm darunter durchscheint.</translation>
    </message>
    <message>
        <source>Transparency:</source>
        <translation>Transparenz:</translation>
    </message>
    <message>
        <source>frequency</source>
        <translation>Frequenz</translation>
    </message>
    <message>
        <source>Display the frequency of a note slider in Hertz.</source>
        <translation>Die Frequenz eines Notenschiebers in Hertz zeigen.</translation>
    </message>
    <message>
        <source>undertone octaves only</source>
        <translation>nur Unterton-Oktaven</translation>
    </message>
    <message>
        <source>When set, show only those undertones that are an octave of the fundamental.</source>
        <translation>Wenn aktiviert, nur die Untertöne zeigen, die eine Oktave des Grundtons sind.</translation>
    </message>
    <message>
        <source>Snapping</source>
        <translation>Einrasten</translation>
    </message>
    <message>
        <source>no snapping</source>
        <translation>kein Einrasten</translation>
    </message>
    <message>
        <source>Disable all snapping when moving sliders.</source>
        <translation>Beim Verschieben der Schieber nie einrasten.</translation>
    </message>
    <message>
        <source>snap to nearest piano note</source>
        <translation>an der nächsten Klaviernote einrasten</translation>
    </message>
    <message>
        <source>If set, note sliders can only be moved on piano notes. Hold ALT while moving note sliders to reverse snapping behavior temporarily.</source>
        <translation>Wenn aktiviert, lassen sich Notenschieber nur auf Klaviernoten verschieben. Halten Sie beim Verschieben ALT gedrückt, um das Einrasten vorübergehend umzukehren.</translation>
    </message>
    <message>
        <source>snap to nearest peak in spectrum</source>
        <translation>am nächsten Spitzenwert im Spektrum einrasten</translation>
    </message>
    <message>
        <source>When moving sliders, snap to the nearest spectral peak in the current recording at the current cursor pos.</source>
        <translation>Beim Verschieben der Schieber am nächsten Spitzenwert im Spektrum der aktuellen Aufnahme an der Cursorposition einrasten.</translation>
    </message>
    <message>
        <source>Editing</source>
        <translation>Bearbeiten</translation>
    </message>
    <message>
        <source>highlight note borders</source>
        <translation>Notengrenzen hervorheben</translation>
    </message>
    <message>
        <source>Draw the borders between notes in a brighter color for better visibility during editing.</source>
        <translation>Die Grenzen zwischen den Noten zur besseren Sicht beim Bearbeiten heller zeichnen.</translation>
    </message>
    <message>
        <source>Playback</source>
        <translation>Wiedergabe</translation>
    </message>
    <message>
        <source>play sliders during playback</source>
        <translation>Schieber bei der Wiedergabe spielen</translation>
    </message>
    <message>
        <source>&lt;b&gt;Slider Playback&lt;/b&gt;&lt;br/&gt;Play sliders during playback of the recording.&lt;br/&gt;This only works for sliders that are bound to the recording, and not for sliders that are fixated on the screen.&lt;br/&gt;&lt;br/&gt;Select top labels (highest overtone) and fundamental label to be played with the checkboxes below.</source>
        <translation>&lt;b&gt;Schieber-Wiedergabe&lt;/b&gt;&lt;br/&gt;Die Schieber bei der Wiedergabe der Aufnahme spielen.&lt;br/&gt;Das gilt nur für Schieber, die an die Aufnahme gebunden sind, nicht für Schieber, die am Bildschirm fixiert sind.&lt;br/&gt;&lt;br/&gt;Mit den Kästchen unten wählen Sie, ob die oberen Beschriftungen (höchster Oberton) und der Grundton gespielt werden.</translation>
    </message>
    <message>
        <source>play top labels</source>
        <translation>obere Beschriftungen spielen</translation>
    </message>
    <message>
        <source>If enabled, when clicking on the fundamental tone of a note slider, the highest tone will be played together with the fundamental.</source>
        <translation>Wenn aktiviert, erklingt beim Klick auf den Grundton eines Notenschiebers der höchste Ton mit dem Grundton zusammen.</translation>
    </message>
    <message>
        <source>play bottom labels</source>
        <translation>untere Beschriftungen spielen</translation>
    </message>
    <message>
        <source>If enabled, play the slider of the first harmonic (the fundamental) during slider playback.</source>
        <translation>Wenn aktiviert, bei der Schieber-Wiedergabe den ersten Teilton (den Grundton) spielen.</translation>
    </message>
    <message>
        <source>play multiple sliders in stereo</source>
        <translation>mehrere Schieber in Stereo spielen</translation>
    </message>
    <message>
        <source>If enabled, play multiple slider in stereo. For example, if there are four sliders, the left two sliders will be played by the left channel, and the right two sliders will be played by the right channel. If not enabled, all sliders will be played together in mono.</source>
        <translation>Wenn aktiviert, mehrere Schieber in Stereo spielen. Bei vier Schiebern etwa erklingen die linken beiden im linken Kanal und die rechten beiden im rechten Kanal. Wenn nicht, erklingen alle Schieber zusammen in Mono.</translation>
    </message>
    <message>
        <source>Practice</source>
        <translation>Üben</translation>
    </message>
    <message>
        <source>set single slider when playing tones in other view</source>
        <translation>einzelnen Schieber setzen, wenn in der anderen Ansicht Töne gespielt werden</translation>
    </message>
    <message>
        <source>This allows to practice single tones taken from a longer piece. When two views are active, and one view has only a single slider, clicking on a slider in the other view, or on the piano, will set the fundamental for the single slider.</source>
        <translation>So lassen sich einzelne Töne aus einem längeren Stück üben. Sind zwei Ansichten aktiv und hat eine nur einen einzigen Schieber, setzt ein Klick auf einen Schieber der anderen Ansicht oder auf das Klavier den Grundton dieses Schiebers.</translation>
    </message>
    <message>
        <source>Piano sets active note slider</source>
        <translation>Klavier setzt aktiven Notenschieber</translation>
    </message>
    <message>
        <source>If checked, pressing the piano will set the active note slider to the frequency of that piano note.</source>
        <translation>Wenn aktiviert, setzt ein Tastendruck auf dem Klavier den aktiven Notenschieber auf die Frequenz dieser Note.</translation>
    </message>
</context>
<context>
    <name>SpectrogramPeaksSettings</name>
    <message>
        <source>Number of strongest spectral peaks to detect per analysis frame.</source>
        <translation>Zahl der stärksten Spektralspitzen, die je Analyseschritt erkannt werden.</translation>
    </message>
    <message>
        <source>Minimum peak intensity in dB. Spectral peaks below this level are ignored.</source>
        <translation>Mindestintensität einer Spitze in dB. Spektralspitzen unter diesem Pegel werden übergangen.</translation>
    </message>
    <message>
        <source>Lowest frequency to consider when detecting peaks.</source>
        <translation>Tiefste Frequenz, die bei der Suche nach Spitzen beachtet wird.</translation>
    </message>
    <message>
        <source>Highest frequency to consider when detecting peaks.</source>
        <translation>Höchste Frequenz, die bei der Suche nach Spitzen beachtet wird.</translation>
    </message>
    <message>
        <source>Peaks</source>
        <translation>Spitzen</translation>
    </message>
    <message>
        <source>Display Peaks on Spectrogram</source>
        <translation>Spitzen im Spektrogramm zeigen</translation>
    </message>
    <message>
        <source>Color:</source>
        <translation>Farbe:</translation>
    </message>
    <message>
        <source>Number of peaks:</source>
        <translation>Anzahl der Spitzen:</translation>
    </message>
    <message>
        <source>Min Intensity:</source>
        <translation>Min. Intensität:</translation>
    </message>
    <message>
        <source>Frequency Range:</source>
        <translation>Frequenzbereich:</translation>
    </message>
    <message>
        <source>to:</source>
        <translation>bis:</translation>
    </message>
</context>
<context>
    <name>StringTableQt</name>
    <message>
        <source>Mono</source>
        <translation>Mono</translation>
    </message>
    <message>
        <source>Stereo</source>
        <translation>Stereo</translation>
    </message>
    <message>
        <source>%i channels</source>
        <translation>%i Kanäle</translation>
    </message>
    <message>
        <source>Seconds</source>
        <translation>Sekunden</translation>
    </message>
    <message>
        <source>Minutes</source>
        <translation>Minuten</translation>
    </message>
    <message>
        <source>Hours</source>
        <translation>Stunden</translation>
    </message>
    <message>
        <source>%.1f %s remaining (%s)</source>
        <translation>%.1f %s frei (%s)</translation>
    </message>
    <message>
        <source>MB</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>GB</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%d hours and %d minutes</source>
        <translation>%d Stunden und %d Minuten</translation>
    </message>
    <message>
        <source>1 hour and %d minutes</source>
        <translation>1 Stunde und %d Minuten</translation>
    </message>
    <message>
        <source>%d minutes</source>
        <translation>%d Minuten</translation>
    </message>
    <message>
        <source>16 Bit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>24 Bit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>32 Bit Integer</source>
        <translation>32 Bit Ganzzahl</translation>
    </message>
    <message>
        <source>32 Bit Float</source>
        <translation>32 Bit Gleitkomma</translation>
    </message>
    <message>
        <source>Delete %s - %s</source>
        <translation>Löschen %s - %s</translation>
    </message>
    <message>
        <source>Crop to %s - %s</source>
        <translation>Zuschneiden auf %s - %s</translation>
    </message>
    <message>
        <source>Crop segments to initial %s</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cut %s - %s</source>
        <translation>Ausschneiden %s - %s</translation>
    </message>
    <message>
        <source>Copy %s - %s</source>
        <translation>Kopieren %s - %s</translation>
    </message>
    <message>
        <source>Paste at %s</source>
        <translation>Einfügen bei %s</translation>
    </message>
    <message>
        <source>Paste over %s - %s</source>
        <translation>Überschreiben %s - %s</translation>
    </message>
    <message>
        <source>Paste overlay items</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Record %s - %s</source>
        <translation>Aufnahme %s - %s</translation>
    </message>
    <message>
        <source>take %d</source>
        <translation>Take %d</translation>
    </message>
    <message>
        <source>Silence %s - %s</source>
        <translation>Stille %s - %s</translation>
    </message>
    <message>
        <source>Reverse %s - %s</source>
        <translation>Umkehren %s - %s</translation>
    </message>
    <message>
        <source>Normalize %s - %s</source>
        <translation>Normalisieren %s - %s</translation>
    </message>
    <message>
        <source>Apply spectral filter %s - %s</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fade in %s - %s</source>
        <translation>Einblenden %s - %s</translation>
    </message>
    <message>
        <source>Fade out %s - %s</source>
        <translation>Ausblenden %s - %s</translation>
    </message>
    <message>
        <source>Insert silence at %s</source>
        <translation>Stille einfügen bei %s</translation>
    </message>
    <message>
        <source>Insert generated sound at %s</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Insert generated sound</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sound %d</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add second audio track</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove added audio track</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Adjust track offset</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Normalize sound</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Change marker text</source>
        <translation>Markertext ändern</translation>
    </message>
    <message>
        <source>Add new marker</source>
        <translation>Neuen Marker hinzufügen</translation>
    </message>
    <message>
        <source>Delete selected marker(s)</source>
        <translation>Ausgewählte Marker löschen</translation>
    </message>
    <message>
        <source>Merge selected markers</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add markers from selected sliders</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Insert note slider</source>
        <translation>Notenschieber einfügen</translation>
    </message>
    <message>
        <source>Delete note slider</source>
        <translation>Notenschieber löschen</translation>
    </message>
    <message>
        <source>Delete selected note sliders</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Change note slider frequency</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Move note slider</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Resize note slider</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Space note sliders evenly</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Change number of overtones</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Change number of undertones</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Create Note Sliders from Analysis</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Load note slider layout</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Import MIDI file as notes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>The source file and the target file have different channel numbers or sampling rates;
and pasting across those files is not yet supported.
For example; you cannot paste from a stereo to a mono file and vice versa.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>There is not enough display memory to create a window of this size.
Close other applications or lower your screen resolution.

Yes; this beta version uses a lot of display memory.
This will be still be improved.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The target file &apos;%1&apos; could not be created.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Access to microphone denied.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot open file because it is too large.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot open file with more than 2 channels. Supported formats are currently only mono and stereo.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file hvMetaData.db is from an old version of this software and is incompatible with this version.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File does not exist.</source>
        <translation>Die Datei existiert nicht.</translation>
    </message>
    <message>
        <source>Loading file into memory</source>
        <translation>Datei wird in den Speicher geladen</translation>
    </message>
    <message>
        <source>Encoding compressed file</source>
        <translation>Komprimierte Datei wird kodiert</translation>
    </message>
    <message>
        <source>Cannot start playback because there is no playback device.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot record because there are no recording devices present.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Downloading video</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Writing file contents to disk</source>
        <translation>Dateiinhalt wird auf den Datenträger geschrieben</translation>
    </message>
    <message>
        <source>Decoding compressed file</source>
        <translation>Komprimierte Datei wird dekodiert</translation>
    </message>
    <message>
        <source>Loading peak data</source>
        <translation>Spitzenwerte werden geladen</translation>
    </message>
    <message>
        <source>Build pitch cache</source>
        <translation>Tonhöhen-Cache wird erstellt</translation>
    </message>
    <message>
        <source>%s-%s / %i-%i Hz; %s</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Imported Profile</source>
        <translation>Importiertes Profil</translation>
    </message>
    <message>
        <source>many components</source>
        <translation>viele Bestandteile</translation>
    </message>
    <message>
        <source>Frequency Scale</source>
        <translation>Frequenzskala</translation>
    </message>
    <message>
        <source>Time Zoom</source>
        <translation>Zeitzoom</translation>
    </message>
    <message>
        <source>Analyzer View</source>
        <translation>Analyseansicht</translation>
    </message>
    <message>
        <source>Inner Window Layout</source>
        <translation>Inneres Fensterlayout</translation>
    </message>
    <message>
        <source>Toolbars</source>
        <translation>Werkzeugleisten</translation>
    </message>
    <message>
        <source>All user settings</source>
        <translation>Alle Benutzereinstellungen</translation>
    </message>
    <message>
        <source>Spectrum Colormap</source>
        <translation>Spektrum-Farbskala</translation>
    </message>
    <message>
        <source>Fonts and Colors</source>
        <translation>Schriften und Farben</translation>
    </message>
    <message>
        <source>Keyboard Shortcuts</source>
        <translation>Tastenkürzel</translation>
    </message>
    <message>
        <source>Slider Settings</source>
        <translation>Schieber-Einstellungen</translation>
    </message>
    <message>
        <source>Slider Layout</source>
        <translation>Schieber-Anordnung</translation>
    </message>
    <message>
        <source>Rulers and Filters</source>
        <translation>Lineale und Filter</translation>
    </message>
    <message>
        <source>Analyzer Settings</source>
        <translation>Analyse-Einstellungen</translation>
    </message>
    <message>
        <source>Fundamental Ranges</source>
        <translation>Grundtonbereiche</translation>
    </message>
    <message>
        <source>Statistics Panel</source>
        <translation>Statistikfeld</translation>
    </message>
    <message>
        <source>Outer Window Layout</source>
        <translation>Äußeres Fensterlayout</translation>
    </message>
    <message>
        <source>Pointer &amp; Selection</source>
        <translation>Zeiger &amp; Auswahl</translation>
    </message>
    <message>
        <source>Frequency</source>
        <translation>Frequenz</translation>
    </message>
    <message>
        <source>Intensity</source>
        <translation>Intensität</translation>
    </message>
    <message>
        <source>Note</source>
        <translation>Note</translation>
    </message>
    <message>
        <source>no MIDI input</source>
        <translation>kein MIDI-Eingang</translation>
    </message>
    <message>
        <source>no MIDI output</source>
        <translation>kein MIDI-Ausgang</translation>
    </message>
    <message>
        <source>Pitch:</source>
        <translation>Tonhöhe:</translation>
    </message>
    <message>
        <source>Cursor:</source>
        <translation>Cursor:</translation>
    </message>
    <message>
        <source>Spectrum:</source>
        <translation>Spektrum:</translation>
    </message>
    <message>
        <source>Spectrogram:</source>
        <translation>Spektrogramm:</translation>
    </message>
    <message>
        <source>Spectrum (smoothed):</source>
        <translation>Spektrum (geglättet):</translation>
    </message>
    <message>
        <source>LTAS:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>LTAS (smoothed):</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Marker &apos;%1&apos;:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Marker &apos;%1&apos; (smoothed):</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Spectral Peaks</source>
        <translation>Spektrale Spitzen</translation>
    </message>
    <message>
        <source>Harmonics</source>
        <translation>Harmonische</translation>
    </message>
    <message>
        <source>Marked Frequencies</source>
        <translation>Markierte Frequenzen</translation>
    </message>
    <message>
        <source>Time Position:</source>
        <translation>Zeitposition:</translation>
    </message>
    <message>
        <source>&lt;strong&gt;Selection:&lt;/strong&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;strong&gt;Length:&lt;/strong&gt; %.3fs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;strong&gt;Period:&lt;/strong&gt; %.3fs (&lt;strong&gt;Frequency:&lt;/strong&gt; %.2f Hz)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Long-Term Average Spectrum of&lt;br/&gt;&lt;strong&gt;Marker&lt;/strong&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;p&gt;Please ensure that the selection is in the visible range. Use &lt;b&gt;Edit / Select visible range&lt;/b&gt; if necessary.&lt;/p&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Planetary Tone</source>
        <translation>Planetenton</translation>
    </message>
    <message>
        <source>mono</source>
        <translation>Mono</translation>
    </message>
    <message>
        <source>stereo</source>
        <translation>Stereo</translation>
    </message>
    <message>
        <source>mixed stereo</source>
        <translation>gemischtes Stereo</translation>
    </message>
    <message>
        <source>left stereo channel</source>
        <translation>linken Stereokanal</translation>
    </message>
    <message>
        <source>right stereo channel</source>
        <translation>rechten Stereokanal</translation>
    </message>
    <message>
        <source>Audio left; EGG right</source>
        <translation>Audio links; EGG rechts</translation>
    </message>
    <message>
        <source>EGG left; Audio right</source>
        <translation>EGG links; Audio rechts</translation>
    </message>
    <message>
        <source>Display %1</source>
        <translation>%1 anzeigen</translation>
    </message>
    <message>
        <source>Record %1</source>
        <translation>%1 aufnehmen</translation>
    </message>
    <message>
        <source>Select temp folder</source>
        <translation>Temporären Ordner wählen</translation>
    </message>
    <message>
        <source>The selected temp folder &apos;%s&apos; does not exist.
Would you like to create it?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Could not create the folder &apos;%s&apos;. Please select another folder.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The selected recording format is not supported by your soundcard.
Please select a different format.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pure Sine Wave</source>
        <translation>Reine Sinuswelle</translation>
    </message>
    <message>
        <source>Rectangle</source>
        <translation>Rechteck</translation>
    </message>
    <message>
        <source>Hamming</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hann</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Blackman</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nuttal</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Blackman-Nuttall</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Blackman-Harris</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bartlett</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dolph-Chebyshev</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Flat-Top</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hann-Poisson</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Gaussian</source>
        <translation>Gauß</translation>
    </message>
    <message>
        <source>(%i points per transform)</source>
        <translation>(%i Punkte pro Transformation)</translation>
    </message>
    <message>
        <source>%1 ms, %2 samples</source>
        <translation>%1 ms, %2 Samples</translation>
    </message>
    <message>
        <source>Helmholtz   (C2-C,c-c5, Concert A = a1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Scientific     (C0-C7, Concert A = A4)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Piano with 88 Keys (A1-C88, Concert A = A49)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Solfège - do re mi fa sol la si</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Display</source>
        <translation>Anzeige</translation>
    </message>
    <message>
        <source>Waveform</source>
        <translation>Wellenform</translation>
    </message>
    <message>
        <source>Waveform uses Decibel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Use symmetric waveform</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Scales</source>
        <translation>Skalen</translation>
    </message>
    <message>
        <source>Use vertical scale labels</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show only scale units (such as Hz or dB)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Markers</source>
        <translation>Marker</translation>
    </message>
    <message>
        <source>Draw marker heads on timeline</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show markers above spectrogram.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Initial Time Range (in seconds)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fixed Timeline Range (in minutes)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Initial number of note sliders</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show Timeline on top</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Decibel distance for background lines on spectrum</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Decibel range of normalized spectrum</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Recording</source>
        <translation>Aufnahme</translation>
    </message>
    <message>
        <source>Insert silence after each take (in seconds)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Automatically start recording when program starts</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear recording after this many minutes and start over</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Signal Generator</source>
        <translation>Signalgenerator</translation>
    </message>
    <message>
        <source>Play signal while recording</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Wave Output Device</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Frequency (Hz)</source>
        <translation>Frequenz (Hz)</translation>
    </message>
    <message>
        <source>Signal Phase Ratio</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cursor Lines</source>
        <translation>Cursorlinien</translation>
    </message>
    <message>
        <source>Show Time Cursor Line</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show Playback Cursor Line</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show Frequency Cursor Line</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show Intensity Cursor Line</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show time range on crosshair</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vowel Chart</source>
        <translation>Vokaldiagramm</translation>
    </message>
    <message>
        <source>fR1 Min (Hz)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>fR1 Max (Hz)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>fR2 Min (Hz)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>fR2 Max (Hz)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show harmonic vowels</source>
        <translation>Harmonische Vokale anzeigen</translation>
    </message>
    <message>
        <source>Audio Performance</source>
        <translation>Audioleistung</translation>
    </message>
    <message>
        <source>Enable WASAPI Audio API</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Recording Latency (ms)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File Playback Latency (ms)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fade-In/Out Duration (ms)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tone Generator</source>
        <translation>Tongenerator</translation>
    </message>
    <message>
        <source>Playback Latency (ms)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>System</source>
        <translation>System</translation>
    </message>
    <message>
        <source>Reopen last session at startup</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Number of uncompressed files to cache</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Automatically check for updates</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Input Level Meter</source>
        <translation>Eingangspegelanzeige</translation>
    </message>
    <message>
        <source>Enable monitoring</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Displayed range (in dB)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Max. updates per second</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Peak History (seconds)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fonts</source>
        <translation>Schriften</translation>
    </message>
    <message>
        <source>Colors</source>
        <translation>Farben</translation>
    </message>
    <message>
        <source>Category</source>
        <translation>Kategorie</translation>
    </message>
    <message>
        <source>Display Singing Voice Ranges</source>
        <translation>Stimmumfänge anzeigen</translation>
    </message>
    <message>
        <source>Display staff lines and clef</source>
        <translation>Notenlinien und Schlüssel anzeigen</translation>
    </message>
    <message>
        <source>Cent Radius</source>
        <translation>Cent-Radius</translation>
    </message>
    <message>
        <source>Repeat all octaves</source>
        <translation>Alle Oktaven wiederholen</translation>
    </message>
    <message>
        <source>Show cent distance on Slider labels</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Color</source>
        <translation>Farbe</translation>
    </message>
    <message>
        <source>Period plus octave</source>
        <translation>Periode plus Oktave</translation>
    </message>
    <message>
        <source>Octave</source>
        <translation>Oktave</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Beschreibung</translation>
    </message>
    <message>
        <source>The hotkey &apos;%s&apos; is already used by the action &apos;%s&apos;.
Do you want to reassign the hotkey to the action &apos;%s&apos;?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Saving file</source>
        <translation>Datei wird gespeichert</translation>
    </message>
    <message>
        <source>Opening file</source>
        <translation>Datei wird geöffnet</translation>
    </message>
    <message>
        <source>No Spectral Peaks found.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 updates / second (%2 ms, %3 samples)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Internal software synthesizer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File is empty.</source>
        <translation>Die Datei ist leer.</translation>
    </message>
    <message>
        <source>Please change the channel display to &quot;L:Audio R:EGG&quot; or &quot;L:EGG R:Audio&quot; to view EGG content.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>n/a</source>
        <translation>k. A.</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Keine</translation>
    </message>
    <message>
        <source>Mean Pitch:</source>
        <translation>Mittlere Tonhöhe:</translation>
    </message>
    <message>
        <source>Mean Pitch at pos:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mean Vibrato Rate:</source>
        <translation>Mittlere Vibratorate:</translation>
    </message>
    <message>
        <source>Mean Vibrato Extent:</source>
        <translation>Mittlerer Vibratoumfang:</translation>
    </message>
    <message>
        <source>Vibrato Rate:</source>
        <translation>Vibratorate:</translation>
    </message>
    <message>
        <source>Vibrato Extent:</source>
        <translation>Vibratoumfang:</translation>
    </message>
    <message>
        <source>Vibrato Jitter:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vibrato Shimmer</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TarveloView</name>
    <message>
        <source>Set Frequency</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Frequency (Hz):</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The selected file is read-only and cannot be modified.
Please pick a different name.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Wav - uncompressed (*.wav)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Flac - lossless compression (*.flac)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>MP3 - lossy compression (*.mp3)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ogg - lossy compression (*.ogg *.oga)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save Changes?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Do you want to save the changes made to %1?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save As</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save Error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>There was an error saving the file: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Saving as a Project</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Your edits are kept in a project, so your original file stays untouched and you can keep editing.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>To create a finished audio file you can share, use the Export Audio command.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Don&apos;t show this again</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>There was an error saving the project: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>MIDI Files (*.mid *.midi);;All Files (*.*)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Note Slider Layout Files (*.hv);;All Files (*.*)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>layout</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file %1 could not be loaded</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>notes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The target file &apos;%1&apos; could not be created.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TextViewer</name>
    <message>
        <source>Text Viewer</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ToneGeneratorDialogBase</name>
    <message>
        <source>Saved Profiles</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fundamental &amp;&amp; Overtones</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Modulation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Resonances</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reload</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rename / Copy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Is read-only</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Import / Export...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stop</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Generate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The profile &quot;%1&quot; contains resonances that will overwrite your current ones.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Keep current</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Load from profile</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reload &quot;%1&quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save current settings into a profile</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Generate Sound</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Profile:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Load a predefined or saved settings profile.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Manage Profile</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reload the last selected profile.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Transparency:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>If checked, the Sound Generator will be transparent so that the content behind it can be seen.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set the amount of transparency for the Sound Generator.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Duration:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Specify the duration of the generated sound.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>live playback</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>If checked, start playback immediately after the sound has been generated.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Generate the sound with the selected parameters and append it to the current recording.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Help</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open the online help for the Sound Generator.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ToneGeneratorFundamental</name>
    <message>
        <source>Match harmonics of current spectrum</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Resonances are applied</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sine Wave</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>White Noise</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Constant Pitch</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Single Step</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Use note sliders</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Major triad</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Major scale</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Minor triad</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Minor scale</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fifth + Fourth</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Intervals</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sweep (linear)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sweep (log)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Semitone steps</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Click Track</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Specify max amount:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Up to maximum</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Up to frequency:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Harmonic Series</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Octaves</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Multiply by:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fundamental factor:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tilt (dB/Octave):</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>dB/Overtone:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Half intensity/Octave</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Flat</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Custom</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Read the notes from your note sliders into the list below, and use them as the pitch sequence for playback.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Strong click:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>from:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Weak click:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>to:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add overtones up to this frequency (or half the sampling rate, whichever is lower).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;p&gt;Each overtone will have the frequency of its predecessor multiplied by the entered factor. If the factor is 2.0, this is the same as selecting Octaves.&lt;/p&gt;&lt;p&gt;In mathematical terms:&lt;br/&gt;&lt;code&gt;frequency(n)&amp;nbsp;=&amp;nbsp;factor*frequency(n-1)&lt;/code&gt;&lt;/p&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;p&gt;Each overtone will have the frequency of the fundamental, multiplied by a factor and by the number of the overtone. If the factor is 1.0, this will generate the harmonic series. In other words, the factor sets the distance between consecutive overtones.&lt;/p&gt;&lt;p&gt;In mathematical terms:&lt;br/&gt;&lt;code&gt;frequency(n)&amp;nbsp;=&amp;nbsp;n*factor*fundamental&lt;/code&gt;&lt;/p&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Create some note sliders, then click &quot;Load from note sliders&quot; to import them.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Match harmonics</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>To match the current harmonics, enable the spectrum and place the cursor at a time position where there is a valid fundamental pitch.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fundamental &amp; Overtones</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fundamental:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select the fundamental waveform out of which this sound is composed by adding multiple waveforms of this type together.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>White Noise (Breathiness):</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set the amount of white noise in the generated sound. This can simulate breathiness in a voice, or background noise of a recording.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pitch</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Type:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select the movement of the pitch between the &lt;b&gt;from&lt;/b&gt; and the &lt;b&gt;to&lt;/b&gt; note.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Smoothness:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The &lt;b&gt;Smoothness&lt;/b&gt; determines how gradually the pitch changes from one note to the next.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Load from note sliders</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>return to start</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>If checked, the pitch will move back to the &lt;b&gt;from&lt;/b&gt; note after reaching the &lt;b&gt;to&lt;/b&gt; note.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Note:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set note from which the pitch movement starts.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set the note where the pitch movement ends.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Frequency:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set the frequency where the pitch movement starts.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set the frequency where the pitch movement ends.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Swap from and to</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>one octave</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>If checked, the pitch movement will always span exactly one octave.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add slider for each note</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>When checked, insert a note slider for each generated note</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tempo (Beats per Minute):</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Beats per measure:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Minimum click duration:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Harmonics</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Specify the amount of overtones, which can range from 1 (just the fundamental), to all that fall below the maximum frequency.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The spacing of the overtones determines the distance or the ratio between successive overtones.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set the amplitude, or intensity, of successive overtones. The values are measured in decibel (dB). A value of -6 dB corresponds to a reduction of the intensity by half. If the dropoff by octave or overtone is zero, all overtones will have the same intensity. If it is negative, higher overtones will be quieter than the lower ones.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Specify the change of intensity (in dB) of successive overtones.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Number:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Spacing:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Amplitude:</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ToneGeneratorModulation</name>
    <message>
        <source>Straight line</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bell curve</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Steps</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Apply modifiers to the fundamental frequency&lt;br/&gt;(the pitch) of the generated sound.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Apply &lt;b&gt;irregularity&lt;/b&gt; to the &lt;b&gt;pitch&lt;/b&gt;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Apply a &lt;b&gt;sine wave&lt;/b&gt; to the &lt;b&gt;pitch&lt;/b&gt;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Apply modifiers to the &lt;b&gt;frequency&lt;/b&gt; of&lt;br/&gt;the &lt;b&gt;sine wave&lt;/b&gt; applied to the &lt;b&gt;pitch&lt;/b&gt;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Apply a &lt;b&gt;gradient&lt;/b&gt; to the &lt;b&gt;frequency&lt;/b&gt; of&lt;br/&gt;the &lt;b&gt;sine wave&lt;/b&gt; applied to the &lt;b&gt;pitch&lt;/b&gt;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Apply &lt;b&gt;irregularity&lt;/b&gt; to the &lt;b&gt;frequency&lt;/b&gt; of&lt;br/&gt;the &lt;b&gt;sine wave&lt;/b&gt; applied to the &lt;b&gt;pitch&lt;/b&gt;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Apply a &lt;b&gt;sine wave&lt;/b&gt; to the &lt;b&gt;frequency&lt;/b&gt; of&lt;br/&gt;the &lt;b&gt;sine wave&lt;/b&gt; applied to the &lt;b&gt;pitch&lt;/b&gt;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Apply modifiers to the &lt;b&gt;amplitude&lt;/b&gt; of&lt;br/&gt;the &lt;b&gt;sine wave&lt;/b&gt; applied to the &lt;b&gt;pitch&lt;/b&gt;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Apply a &lt;b&gt;gradient&lt;/b&gt; to the &lt;b&gt;amplitude&lt;/b&gt; of&lt;br/&gt;the &lt;b&gt;sine wave&lt;/b&gt; applied to the &lt;b&gt;pitch&lt;/b&gt;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Apply &lt;b&gt;irregularity&lt;/b&gt; to the &lt;b&gt;amplitude&lt;/b&gt; of&lt;br/&gt;the &lt;b&gt;sine wave&lt;/b&gt; applied to the &lt;b&gt;pitch&lt;/b&gt;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Apply a &lt;b&gt;sine wave&lt;/b&gt; to the &lt;b&gt;amplitude&lt;/b&gt; of&lt;br/&gt;the &lt;b&gt;sine wave&lt;/b&gt; applied to the &lt;b&gt;pitch&lt;/b&gt;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select how the amplitude (the volume) of &lt;br/&gt;the generated sound will be normalized.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Apply a &lt;b&gt;gradient&lt;/b&gt; to the &lt;b&gt;volume&lt;/b&gt;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Apply &lt;b&gt;irregularity&lt;/b&gt; to the &lt;b&gt;volume&lt;/b&gt;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Apply a &lt;b&gt;sine wave&lt;/b&gt; to the &lt;b&gt;volume&lt;/b&gt;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Apply modifiers to the &lt;b&gt;frequency&lt;/b&gt; of&lt;br/&gt;the &lt;b&gt;sine wave&lt;/b&gt; applied to the &lt;b&gt;volume&lt;/b&gt;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Apply a &lt;b&gt;gradient&lt;/b&gt; to the &lt;b&gt;frequency&lt;/b&gt; of&lt;br/&gt;the &lt;b&gt;sine wave&lt;/b&gt; applied to the &lt;b&gt;volume&lt;/b&gt;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Apply &lt;b&gt;irregularity&lt;/b&gt; to the &lt;b&gt;frequency&lt;/b&gt; of&lt;br/&gt;the &lt;b&gt;sine wave&lt;/b&gt; applied to the &lt;b&gt;volume&lt;/b&gt;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Apply a &lt;b&gt;sine wave&lt;/b&gt; to the &lt;b&gt;frequency&lt;/b&gt; of&lt;br/&gt;the &lt;b&gt;sine wave&lt;/b&gt; applied to the &lt;b&gt;volume&lt;/b&gt;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Apply modifiers to the &lt;b&gt;amplitude&lt;/b&gt; of&lt;br/&gt;the &lt;b&gt;sine wave&lt;/b&gt; applied to the &lt;b&gt;volume&lt;/b&gt;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Apply a &lt;b&gt;gradient&lt;/b&gt; to the &lt;b&gt;amplitude&lt;/b&gt; of&lt;br/&gt;the &lt;b&gt;sine wave&lt;/b&gt; applied to the &lt;b&gt;volume&lt;/b&gt;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Apply &lt;b&gt;irregularity&lt;/b&gt; to the &lt;b&gt;amplitude&lt;/b&gt; of&lt;br/&gt;the &lt;b&gt;sine wave&lt;/b&gt; applied to the &lt;b&gt;volume&lt;/b&gt;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Apply a &lt;b&gt;sine wave&lt;/b&gt; to the &lt;b&gt;amplitude&lt;/b&gt; of&lt;br/&gt;the &lt;b&gt;sine wave&lt;/b&gt; applied to the &lt;b&gt;volume&lt;/b&gt;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Frequency (Pitch)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Amplitude (Volume)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Irregularity</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sine Wave</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Frequency</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Amplitude</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Gradient</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Steps (from pitch):</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Steps:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Number of steps is determined by the Fundamental Pitch Type.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Number of discrete steps in the gradient.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>cent</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>log (%1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 dB to %2 dB</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 cent to %2 cent</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(%1 Hz to %2 Hz)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1% to %2%</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(%1 to %2 dB)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(%1 cent to %2 cent)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Modulation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Modifiers:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>uncheck all</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select the modifiers to be applied to the fundamental signal.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Frequency of the generated coherent noise.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Amplitude of the generated noise. This value is the maximum amount by which the target parameter is modified.&lt;br/&gt;Frequency targets will be modified in cents (1 octave=1200 cents).&lt;br/&gt;Amplitude targets will be modified in percent.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Number of overtones for the noise generator, for example to combine low frequency with high frequency noise.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lacunarity is the frequency ratio of successive overtones (equivalent to the &lt;b&gt;multiply by&lt;/b&gt; setting for the overtone spacing of the fundamental).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The intensity reduction, in dB, for each successive overtone. This is equivalent to the &lt;b&gt;dB / Overtone&lt;/b&gt; setting for the overtone amplitude.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Frequency:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Range:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Overtones:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lacunarity:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>dB Delta:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Frequency of the generated sine wave.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Amplitude of the generated sine wave. This value is the amount by which the target parameter is modified.&lt;br/&gt;Frequency targets will be modified in cents (1 octave=1200 cents).&lt;br/&gt;Amplitude targets will be modified in percent.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Amplitude:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select the movement of the gradient curve between the &lt;b&gt;from&lt;/b&gt; and the &lt;b&gt;to&lt;/b&gt; values.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>return to start</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>If checked, the gradient curve will move back to the &lt;b&gt;from&lt;/b&gt; value after reaching the &lt;b&gt;to&lt;/b&gt; value.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>lin (%)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>log</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set the value where the gradient curve starts.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set the value where the gradient curve ends.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Swap from and to</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Size:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Effective Range:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Type:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Scale:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>from:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>to:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Normalize before resonance filters</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Normalize after resonance filters</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Don&apos;t normalize</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Level:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set the target level in decibel to which the volume should be normalized.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Compress dynamic range</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>If checked, the generated audio will be normalized over the given interval.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select the time interval over which the volume should be normalized. A short interval means that the volume will be flattened, while a long interval will preserve the dynamic range.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Interval:</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ToneGeneratorProfiles</name>
    <message>
        <source>Generator Profiles</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rename / Copy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rename the current profile, or save a copy under a new name.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete the current profile.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Read-only</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Make the current profile read-only to prevent it from being modified.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Import</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Import profiles from a file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export selected profiles to a file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Selected: &apos;%1&apos;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 items selected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No items selected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete selected %1 profiles?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Import File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The profiles were written to the file
&quot;%1&quot;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Profile Import</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No profiles were imported. The file may have been invalid or empty.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Imported the profile &apos;%1&apos;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Imported %1 profiles.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 items were skipped because they already exist.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 items were not imported because they contain features not supported by this software edition.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Errors:</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ToneGeneratorResonances</name>
    <message>
        <source>Set how gradual the resonances will change from this resonance path node to the next.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Resonances</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Apply resonances</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>If checked, the generated sound will be filtered through the current resonances specified here.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show Vowel Chart</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Timeline</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Selected:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(5.0 s)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Transition Smoothness:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Load pitch steps</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show resonance curve</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Create rulers for all active resonances on the Frequency Scale. You can then move the rulers there to change the current resonances. The Frequency Scale can also be zoomed for more precision.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Manage resonances</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Match smoothed spectrum</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Load default resonances</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reset Bandwiths</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reset Gains</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;p&gt;Create resonance path nodes on the &lt;strong&gt;Vowel Chart&lt;/strong&gt; to see them here.&lt;/p&gt;&lt;p&gt;Click on the %1 icon and then on the Vowel Chart to create new nodes.&lt;/p&gt;&lt;p&gt;Click on a node and then set its resonances.&lt;/p&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>To use this button, select a stepwise fundamental pitch type.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ToneGeneratorSettings</name>
    <message>
        <source>Form</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sampling Rate:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vowel Chart Profile:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Insert Mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>append to end</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>replace existing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Create markers for pitch steps</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Resonance Intensity Scale</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Top:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Range:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Special Options</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>allow aliasing</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TrackpadDialog</name>
    <message>
        <source>Zoom the axis you pinch along: horizontal for time, vertical for frequency, diagonal for both.</source>
        <translation>Die Achse zoomen, entlang der Sie die Finger spreizen: waagerecht für die Zeit, senkrecht für die Frequenz, diagonal für beide.</translation>
    </message>
    <message>
        <source>Ignore the pinch direction and zoom the primary axis, like the mouse wheel.</source>
        <translation>Die Richtung der Fingergeste nicht beachten und die Hauptachse zoomen, wie mit dem Mausrad.</translation>
    </message>
    <message>
        <source>How far a pinch zooms. At 100% the view follows your fingers exactly.</source>
        <translation>Wie weit eine Fingergeste zoomt. Bei 100 % folgt die Ansicht genau Ihren Fingern.</translation>
    </message>
    <message>
        <source>While pinching or scrolling, show an arrow over the view that names what the gesture changes.</source>
        <translation>Beim Zoomen oder Rollen einen Pfeil über der Ansicht zeigen, der nennt, was die Geste ändert.</translation>
    </message>
    <message>
        <source>Trackpad</source>
        <translation>Trackpad</translation>
    </message>
    <message>
        <source>Pinch to Zoom</source>
        <translation>Zoomen mit zwei Fingern</translation>
    </message>
    <message>
        <source>Directional pinch</source>
        <translation>Richtungsabhängig</translation>
    </message>
    <message>
        <source>distinguish vertical, horizontal, and diagonal pinch</source>
        <translation>senkrechte, waagerechte und diagonale Gesten unterscheiden</translation>
    </message>
    <message>
        <source>Simple pinch</source>
        <translation>Einfach</translation>
    </message>
    <message>
        <source>any pinch zooms the primary axis</source>
        <translation>jede Geste zoomt die Hauptachse</translation>
    </message>
    <message>
        <source>Sensitivity</source>
        <translation>Empfindlichkeit</translation>
    </message>
    <message>
        <source>Gesture Help</source>
        <translation>Gestenhilfe</translation>
    </message>
    <message>
        <source>Show help overlay</source>
        <translation>Hilfe einblenden</translation>
    </message>
    <message>
        <source>show the detected touch gesture and direction</source>
        <translation>die erkannte Geste und ihre Richtung zeigen</translation>
    </message>
    <message>
        <source>learn more</source>
        <translation>mehr erfahren</translation>
    </message>
    <message>
        <source>%1 %</source>
        <translation>%1 %</translation>
    </message>
    <message>
        <source>Pinch sensitivity: %1 %</source>
        <translation>Empfindlichkeit der Fingergeste: %1 %</translation>
    </message>
</context>
<context>
    <name>Ui::OpenVideolinkDialog</name>
    <message>
        <source>Open Web Link</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Video Link (URL):</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Paste Link</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save into local folder:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File Name:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Duration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Audio:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Video:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>I have read the &lt;a href=&quot;#disclaimer&quot;&gt;disclaimer&lt;/a&gt; about opening video links.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Ui::SendSupportRequestDialog</name>
    <message>
        <source>Send Support Request</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Name:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Email:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Your message (Optional):</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Attach screenshot</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Attach a screenshot of the app&apos;s current state.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Attach visible audio (max 10s)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Attaches the visible audio range of the current recording (up to 10 seconds).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Attach project file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Attach the current project file (project.xml) describing your edit session.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Restart app</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>If checked, the app will be automatically restarted&lt;br/&gt;when this window is closed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>start in safe mode (reset settings)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Check this option if the app doesn&apos;t start anymore.&lt;br/&gt;
When starting in safe mode, the app will reset most settings to the default values, and it won&apos;t try to reload files from the last session.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Send</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>UndoRedoMenu</name>
    <message numerus="yes">
        <source>Redo %n action(s)</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Undo %n action(s)</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
</context>
<context>
    <name>UserContentTranslator</name>
    <message>
        <source>01 Sine Wave</source>
        <translation>01 Sinuswelle</translation>
    </message>
    <message>
        <source>02a Sawtooth Wave</source>
        <translation>02a Sägezahnwelle</translation>
    </message>
    <message>
        <source>02b Smooth Sawtooth Wave</source>
        <translation>02b Weiche Sägezahnwelle</translation>
    </message>
    <message>
        <source>03 Impulse Train</source>
        <translation>03 Impulsfolge</translation>
    </message>
    <message>
        <source>04 Square Wave</source>
        <translation>04 Rechteckwelle</translation>
    </message>
    <message>
        <source>05 Stepped Intensity Scale</source>
        <translation>05 Gestufte Intensitätsskala</translation>
    </message>
    <message>
        <source>1 Minimal Toolbar</source>
        <translation>1 Minimale Werkzeugleiste</translation>
    </message>
    <message>
        <source>1.Resonance Frequency</source>
        <translation>1. Resonanzfrequenz</translation>
    </message>
    <message>
        <source>2 Single Row Toolbar</source>
        <translation>2 Einzeilige Werkzeugleiste</translation>
    </message>
    <message>
        <source>2.Resonance Frequency</source>
        <translation>2. Resonanzfrequenz</translation>
    </message>
    <message>
        <source>3 Standard Toolbar</source>
        <translation>3 Standard-Werkzeugleiste</translation>
    </message>
    <message>
        <source>3.Resonance Frequency</source>
        <translation>3. Resonanzfrequenz</translation>
    </message>
    <message>
        <source>4 Full Toolbar</source>
        <translation>4 Vollständige Werkzeugleiste</translation>
    </message>
    <message>
        <source>All Planetary Tones</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All harmonics have same intensity, to simulate Vocal Fry</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All toolbars and buttons shown</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Alpha Waves</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Alto</source>
        <translation>Alt</translation>
    </message>
    <message>
        <source>American vowels</source>
        <translation>Amerikanische Vokale</translation>
    </message>
    <message>
        <source>Analyze non-harmonic sounds with highest frequency accuracy (Ultra-Narrowband)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Analyze the singing voice with a narrowband spectrum to show the harmonics</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Apsides Rotation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Basic Waveforms</source>
        <translation>Grundwellenformen</translation>
    </message>
    <message>
        <source>Bass</source>
        <translation>Bass</translation>
    </message>
    <message>
        <source>Bio-Rhythm Body</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bio-Rhythm Soul</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Black and White</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Black on White Background</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Black on White Background 2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Blue-Dark Orange</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Blue-Green</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Blue-Orange</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Broadband spectrum with very high temporal resolution that emphasizes glottal cycles and formants</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Brown-Blue</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>C2-C8 / 65-4186 Hz, log</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CMRMap</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cherry</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Chiron</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Continuous tone with slight vibrato</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Culmination Period</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dark Orange</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Default Settings</source>
        <translation>Standardeinstellungen</translation>
    </message>
    <message>
        <source>Dolphin</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Earth</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Earth (OM)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Earth Tones</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Earth: Platonic Year</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Earth: Sideric Day</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Earth: Sideric Year (OM)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Earth: Synodic Day</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Earth: Tropical Year</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Empty vowel chart</source>
        <translation>Leeres Vokaldiagramm</translation>
    </message>
    <message>
        <source>Eros</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Factory Settings</source>
        <translation>Werkseinstellungen</translation>
    </message>
    <message>
        <source>Female</source>
        <translation>Weiblich</translation>
    </message>
    <message>
        <source>Fire</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>French vowels</source>
        <translation>Französische Vokale</translation>
    </message>
    <message>
        <source>Full</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Geomagnetic Field</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>German vowels</source>
        <translation>Deutsche Vokale</translation>
    </message>
    <message>
        <source>Gongs / Singing Bowls</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Grey-Blue</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>High clarity threshold for analyzing speech</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hopi Heart Tone</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hydrogen Gamma</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Inferno</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Infinite harmonics with -6 dB per overtone</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Infinite harmonics with half intensity per octave</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Italian vowels</source>
        <translation>Italienische Vokale</translation>
    </message>
    <message>
        <source>Japanese vowels</source>
        <translation>Japanische Vokale</translation>
    </message>
    <message>
        <source>Jet</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Jupiter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Just the earth tones</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Just the moon tones</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>L/R/J-Technique</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lilith</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Linear frequency scale and horizontal spectrum</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Logarithmic frequency scale and vertical spectrum</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lumina</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lumina2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Magma</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Major triad</source>
        <translation>Dur-Dreiklang</translation>
    </message>
    <message>
        <source>Male</source>
        <translation>Männlich</translation>
    </message>
    <message>
        <source>Mars</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mercury</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Metonic Cycle</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Minimal</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Minimalistic toolbar with very few buttons</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Minor triad (female)</source>
        <translation>Moll-Dreiklang (weiblich)</translation>
    </message>
    <message>
        <source>Minor triad (male)</source>
        <translation>Moll-Dreiklang (männlich)</translation>
    </message>
    <message>
        <source>Moon Knot</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Moon Tones</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Moon: Apsides Rotation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Moon: Culmination Period</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Moon: Metonic Cycle</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Moon: Saros Period</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Moon: Sideric Month</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Moon: Synodic Month</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Moving second resonance across harmonic scale</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>NG-Techn.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Neptune</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OneLine</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Overtones</source>
        <translation>Obertöne</translation>
    </message>
    <message>
        <source>Planetary Tones</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Planetary Tones (extended)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Plasma</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Platonic Year</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pluto</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Presets</source>
        <translation>Vorgaben</translation>
    </message>
    <message>
        <source>Quickstart</source>
        <translation>Schnellstart</translation>
    </message>
    <message>
        <source>Quickstart Toolbar</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rainbow</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rainbow2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reduced toolbar that fits in one row of buttons</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reset everything to standard settings</source>
        <translation>Alles auf Standardeinstellungen zurücksetzen</translation>
    </message>
    <message>
        <source>SATB</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SATB vocal ranges</source>
        <translation>SATB-Stimmumfänge</translation>
    </message>
    <message>
        <source>SATB vocal ranges and singable overtones</source>
        <translation>SATB-Stimmumfänge und singbare Obertöne</translation>
    </message>
    <message>
        <source>SATB vocal ranges and singable overtones by technique</source>
        <translation>SATB-Stimmumfänge und singbare Obertöne nach Technik</translation>
    </message>
    <message>
        <source>SATB vocal ranges, resonance frequencies and singable overtones</source>
        <translation>SATB-Stimmumfänge, Resonanzfrequenzen und singbare Obertöne</translation>
    </message>
    <message>
        <source>SATB vocal ranges, resonance frequencies and singer&apos;s formant</source>
        <translation>SATB-Stimmumfänge, Resonanzfrequenzen und Sängerformant</translation>
    </message>
    <message>
        <source>SATB+Overtones by Technique</source>
        <translation>SATB+Obertöne nach Technik</translation>
    </message>
    <message>
        <source>SATB+Resonances</source>
        <translation>SATB+Resonanzen</translation>
    </message>
    <message>
        <source>SATB+Resonances+Overtones</source>
        <translation>SATB+Resonanzen+Obertöne</translation>
    </message>
    <message>
        <source>Saros Period</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Saturn</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Scale with 6 dB of intensity increase per step</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Schumann Resonance</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Settings for the Quickstart Tutorial</source>
        <translation>Einstellungen für die Schnellstart-Anleitung</translation>
    </message>
    <message>
        <source>Sideric Day</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sideric Month</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sideric Year</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sinebow</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Singable Overtones</source>
        <translation>Singbare Obertöne</translation>
    </message>
    <message>
        <source>Singer&apos;s Formant</source>
        <translation>Sängerformant</translation>
    </message>
    <message>
        <source>Singing</source>
        <translation>Gesang</translation>
    </message>
    <message>
        <source>Singing - Narrowband</source>
        <translation>Gesang - Schmalband</translation>
    </message>
    <message>
        <source>Singing Voice Ranges</source>
        <translation>Singstimmen-Umfänge</translation>
    </message>
    <message>
        <source>Single sine wave with no harmonics</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Slow ascending pitch</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Soprano</source>
        <translation>Sopran</translation>
    </message>
    <message>
        <source>Speaking Voice Ranges</source>
        <translation>Sprechstimmen-Umfänge</translation>
    </message>
    <message>
        <source>Special</source>
        <translation>Spezial</translation>
    </message>
    <message>
        <source>Spectral</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Spectral2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Speech</source>
        <translation>Sprache</translation>
    </message>
    <message>
        <source>Standard</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Standard Frequency Range</source>
        <translation>Standard-Frequenzbereich</translation>
    </message>
    <message>
        <source>Standard Time Zoom</source>
        <translation>Standard-Zeitzoom</translation>
    </message>
    <message>
        <source>Standard Toolbar, Window Layout, and Analyzer Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Steady tone</source>
        <translation>Gleichbleibender Ton</translation>
    </message>
    <message>
        <source>Sun</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Swedish vowels</source>
        <translation>Schwedische Vokale</translation>
    </message>
    <message>
        <source>Synodic Day</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Synodic Month</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Temperature</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Temperature2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Temperature3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Temperature4</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tenor</source>
        <translation>Tenor</translation>
    </message>
    <message>
        <source>Theta Waves</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Toolbar with most common buttons. Uses two rows.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tropical Year</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Uranus</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Venus</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Viridis</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Visible time range of 10.0 seconds</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lumarel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lumarel Lin Layout</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lumarel Log Layout</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lumarel Video</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Voice - Broadband</source>
        <translation>Stimme - Breitband</translation>
    </message>
    <message>
        <source>Vowel Sequence</source>
        <translation>Vokalfolge</translation>
    </message>
    <message>
        <source>Water</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>White Background</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Window Layouts</source>
        <translation>Fensterlayouts</translation>
    </message>
    <message>
        <source>You - Oui</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ascending scale with continuous pitch</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>de - female</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>de - male</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>evenly spaced articulatory IPA symbols</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ja - female</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no vowels</source>
        <translation>keine Vokale</translation>
    </message>
    <message>
        <source>singing major triad</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>singing minor triad with a female voice</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>singing minor triad with a male voice</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>singing vowels with vibrato</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>us - children</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>us - female</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>us - male</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tones derived from the orbital periods of the planets, transposed into the audible range</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Planetary tones together with the earth and moon tones</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Planetary tones extended by further tones, some of them derived by a different method</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Typical speaking pitch ranges of adult female and male voices</source>
        <translation>Typische Sprechtonlagen erwachsener Frauen- und Männerstimmen</translation>
    </message>
    <message>
        <source>German vowels, female and male speaking voices</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>American English vowels, speaking voices of men, women and children</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Japanese vowels, female speaking voice</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>de – female singing voice</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>German vowels sung by female voices</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>de – male singing voice</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>German vowels sung by male voices</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>fr – female speaking voice</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>French vowels, female speaking voice</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>fr – male speaking voice</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>French vowels, male speaking voice</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>fr – female singing voice</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>French vowels sung by female voices</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>fr – male singing voice</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>French vowels sung by male voices</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it - mixed voices</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Italian vowels, female and male voices</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>se – male speaking voice</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Swedish vowels, male speaking voice</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>us – children&apos;s voices</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>American English vowels, children&apos;s speaking voices</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>experimental – articulatory grid</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>UserSettingsFile</name>
    <message>
        <source>The file was written by a newer version of Lumarel.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file is empty or cannot be read.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file is left unchanged, and the settings of this session are not saved.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file was kept as &apos;%1&apos;. Lumarel starts with the default settings and saves them to a new file at exit.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file could not be moved aside and is left unchanged; the settings of this session are not saved.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>VibratoSettingsDialog</name>
    <message>
        <source>Form</source>
        <translation>Formular</translation>
    </message>
    <message>
        <source>Vibrato view</source>
        <translation>Vibrato-Ansicht</translation>
    </message>
    <message>
        <source>&lt;b&gt;Vibrato view&lt;/b&gt;&lt;br/&gt;Display the vibrato view, which may contain the vibrato rate and/or extent.</source>
        <translation>&lt;b&gt;Vibrato-Ansicht&lt;/b&gt;&lt;br/&gt;Zeigt die Vibrato-Ansicht, die Rate und/oder Umfang des Vibratos enthalten kann.</translation>
    </message>
    <message>
        <source>from:</source>
        <translation>von:</translation>
    </message>
    <message>
        <source>to:</source>
        <translation>bis:</translation>
    </message>
    <message>
        <source>Rate</source>
        <translation>Rate</translation>
    </message>
    <message>
        <source>Extent</source>
        <translation>Umfang</translation>
    </message>
    <message>
        <source>Show mean pitch</source>
        <translation>Mittlere Tonhöhe zeigen</translation>
    </message>
    <message>
        <source>Show individual cycles</source>
        <translation>Einzelne Zyklen zeigen</translation>
    </message>
    <message>
        <source>Highlight current cycle</source>
        <translation>Aktuellen Zyklus hervorheben</translation>
    </message>
    <message>
        <source>If checked, the boundaries of the current cycle that is shown in the Statistics Panel will be highlighted. This setting only has an effect when individual cycles are shown and the Statistics Panel is active.</source>
        <translation>Wenn aktiviert, werden die Grenzen des Zyklus hervorgehoben, der im Statistikbereich gezeigt wird. Die Einstellung wirkt nur, wenn einzelne Zyklen gezeigt werden und der Statistikbereich aktiv ist.</translation>
    </message>
    <message>
        <source>Reset to defaults</source>
        <translation>Auf Standardwerte zurücksetzen</translation>
    </message>
</context>
<context>
    <name>VideoControlsModel</name>
    <message>
        <source>Video options</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Playback speed</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>VideoSettingsPage</name>
    <message>
        <source>Form</source>
        <translation>Formular</translation>
    </message>
    <message>
        <source>Video</source>
        <translation>Video</translation>
    </message>
    <message>
        <source>Recording:</source>
        <translation>Aufnahme:</translation>
    </message>
    <message>
        <source>Record video</source>
        <translation>Video aufnehmen</translation>
    </message>
    <message>
        <source>Video Input Device:</source>
        <translation>Video-Eingabegerät:</translation>
    </message>
    <message>
        <source>Settings...</source>
        <translation>Einstellungen...</translation>
    </message>
    <message>
        <source>Resolution:</source>
        <translation>Bittiefe:</translation>
    </message>
    <message>
        <source>Defaults for new recordings</source>
        <translation>Standard für neue Aufnahmen</translation>
    </message>
    <message>
        <source>How the camera is oriented for takes you record from now on. To change the video that is already open, use Rotate / Mirror Image in its context menu.</source>
        <translation>Wie die Kamera bei den Aufnahmen ab jetzt ausgerichtet ist. Um ein bereits geöffnetes Video zu ändern, verwenden Sie Drehen / Spiegeln in seinem Kontextmenü.</translation>
    </message>
    <message>
        <source>Rotation:</source>
        <translation>Drehung:</translation>
    </message>
    <message>
        <source>Mirror camera image</source>
        <translation>Kamerabild spiegeln</translation>
    </message>
    <message>
        <source>Record with the camera flipped horizontally, like a mirror. This is what makes it possible to watch your own mouth, jaw and posture while you sing, and it matches what video calls show. Only the display is mirrored: the recorded file always keeps the true image, so you can turn this off again at any time.</source>
        <translation>Mit waagerecht gespiegelter Kamera aufnehmen, wie in einem Spiegel. So können Sie beim Singen Mund, Kiefer und Haltung beobachten, und das Bild entspricht dem, was Videoanrufe zeigen. Nur die Anzeige wird gespiegelt: Die aufgenommene Datei behält immer das echte Bild, daher können Sie dies jederzeit wieder ausschalten.</translation>
    </message>
    <message>
        <source>View placement:</source>
        <translation>Platzierung der Ansicht:</translation>
    </message>
    <message>
        <source>Right of the analysis views</source>
        <translation>Rechts der Analyseansichten</translation>
    </message>
    <message>
        <source>Above the analysis views (full width)</source>
        <translation>Über den Analyseansichten (volle Breite)</translation>
    </message>
    <message>
        <source>Where the video view appears relative to the analysis views.</source>
        <translation>Wo die Videoansicht im Verhältnis zu den Analyseansichten erscheint.</translation>
    </message>
</context>
<context>
    <name>VowelChartWindow</name>
    <message>
        <source>Vowel Chart</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>WaveViewBase</name>
    <message>
        <source>Listen to and analyse this channel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Listen to and analyse this track</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Listen to this channel alone</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Listen to this track alone</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hide this track (it stays audible)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show all hidden tracks</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>More options</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>WelcomeDialogLMX</name>
    <message>
        <source>Welcome to &lt;b&gt;APPNAME&lt;/b&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please select the initial layout of the program.&lt;br/&gt;You can always change this again later by clicking on &lt;b&gt;Help / Select Window Layout&lt;/b&gt;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;b&gt;Log Layout&lt;/b&gt;&lt;br/&gt;• Logarithmic Frequency Scale&lt;br/&gt;• Spectrogram and Spectrum have same orientation&lt;br/&gt;• Show musical staff, piano, and fundamental pitch line</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;b&gt;Lin Layout&lt;/b&gt;&lt;br/&gt;• Linear Frequency Scale&lt;br/&gt;• Spectrogram and Spectrum have different orientations&lt;br/&gt;• Hide staff, piano, and fundamental pitch</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
