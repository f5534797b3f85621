// The file-explorer texts: one row per message id, one column per language, in the order
// English, Chinese (Traditional), Chinese (Simplified), Dutch, French, German, Italian, Japanese,
// Polish, Portuguese (Brazil), Slovenian, Slovak, Spanish, Swedish, Korean, Turkish.
// Blanks at the start or end of a text are part of it; "&" marks a menu accelerator.
#include "components/files/Fbconsts.h"

namespace fbtable {
namespace {

using Row = const char* [kFbLanguageCount];

// The row is the numeric value of TFbMsgId and the column is the language minus lnEnglish:
// esNewFolder is row 59 and German column 5, so kTexts[59][5] is "Neuer Ordner". The row comments
// are for the reader only; a row in the wrong place compiles and shifts the texts. A surplus row
// or column is a compile error, but an absent one is filled with null pointers. A new message
// therefore needs its enum value, its name in kIdNames and its row at the same position, and a new
// language needs an entry in every row.
const Row kTexts[kFbMsgCount] = {
    // ColIdName
    {"Name", "名稱", "名称", "Naam", "Nom", "Name", "Nome", "名前", "Nazwa", "Nome", "Ime", "Názov",
     "Nombre", "Namn", "이름", "Ad"},
    // ColIdSize
    {"Size", "大小", "大小", "Grootte", "Taille", "Größe", "Dimensione", "サイズ", "Rozmiar",
     "Tamanho", "Velikost", "Veľkosť", "Tamaño", "Storlek", "크기", "Boyut"},
    // ColIdType
    {"Type", "類型", "类型", "Type", "Type", "Typ", "Tipo", "種類", "Typ", "Tipo", "Vrsta", "Typ",
     "Tipo", "Typ", "종류", "Tür"},
    // ColIdDate
    {"Modified", "修改日期", "修改日期", "Gewijzigd", "Modifié", "Geändert", "Modificato",
     "更新日時", "Data modyfikacji", "Modificado", "Spremenjeno", "Zmenené", "Modificado", "Ändrad",
     "수정한 날짜", "Değiştirilme"},
    // ColIdAttr
    {"Attr", "屬性", "属性", "Attr", "Attr", "Attr", "Attr", "属性", "Atr", "Atr", "Atr", "Atr",
     "Atr", "Attr", "특성", "Öznt"},
    // ColIdHdSize
    {"Disk Size", "磁碟大小", "磁盘大小", "Schijfgrootte", "Taille du disque",
     "Datenträgergröße", "Dimensione disco", "ディスク サイズ", "Rozmiar dysku",
     "Tamanho do disco", "Velikost diska", "Veľkosť disku", "Tamaño del disco", "Diskstorlek",
     "디스크 크기", "Disk Boyutu"},
    // ColIdFSpace
    {"Free Space", "可用空間", "可用空间", "Vrije ruimte", "Espace libre", "Freier Speicher",
     "Spazio libero", "空き領域", "Wolne miejsce", "Espaço livre", "Prosti prostor",
     "Voľné miesto", "Espacio libre", "Ledigt utrymme", "사용 가능한 공간", "Boş Alan"},
    // DrvTypeStr0
    {"Unknown", "未知", "未知", "Onbekend", "Inconnu", "Unbekannt", "Sconosciuto", "不明",
     "Nieznany", "Desconhecido", "Neznano", "Neznámy", "Desconocido", "Okänd", "알 수 없음",
     "Bilinmiyor"},
    // DrvTypeStr1
    {"Not exist", "不存在", "不存在", "Bestaat niet", "N'existe pas", "Nicht vorhanden",
     "Inesistente", "存在しません", "Nie istnieje", "Não existe", "Ne obstaja", "Neexistuje",
     "No existe", "Finns inte", "없음", "Yok"},
    // DrvTypeStr2
    {"Removable Disk", "卸除式磁碟", "可移动磁盘", "Verwisselbare schijf", "Disque amovible",
     "Wechseldatenträger", "Disco rimovibile", "リムーバブル ディスク", "Dysk wymienny",
     "Disco removível", "Izmenljivi disk", "Vymeniteľný disk", "Disco extraíble",
     "Flyttbar disk", "이동식 디스크", "Çıkarılabilir Disk"},
    // DrvTypeStr3
    {"Fixed Disk", "本機磁碟", "本地磁盘", "Vaste schijf", "Disque fixe", "Festplatte",
     "Disco fisso", "固定ディスク", "Dysk stały", "Disco fixo", "Fiksni disk", "Pevný disk",
     "Disco fijo", "Fast disk", "고정 디스크", "Sabit Disk"},
    // DrvTypeStr4
    {"Network Disk", "網路磁碟", "网络磁盘", "Netwerkschijf", "Disque réseau", "Netzlaufwerk",
     "Disco di rete", "ネットワーク ディスク", "Dysk sieciowy", "Disco de rede", "Omrežni disk",
     "Sieťový disk", "Disco de red", "Nätverksdisk", "네트워크 디스크", "Ağ Diski"},
    // DrvTypeStr5
    {"CD-ROM Disk", "光碟", "光盘", "Cd-rom-station", "Disque CD-ROM", "CD-ROM-Laufwerk", "Disco CD-ROM",
     "CD-ROM ディスク", "Dysk CD-ROM", "Disco de CD-ROM", "Disk CD-ROM", "Disk CD-ROM",
     "Disco CD-ROM", "Cd-rom-skiva", "CD-ROM 디스크", "CD-ROM Diski"},
    // DrvTypeStr6
    {"RAM Disk", "RAM 磁碟", "RAM 磁盘", "RAM-schijf", "Disque RAM", "RAM-Disk", "Disco RAM",
     "RAM ディスク", "Dysk RAM", "Disco RAM", "Disk RAM", "Disk RAM", "Disco RAM", "RAM-disk",
     "RAM 디스크", "RAM Diski"},
    // LvItemID_0
    {"&Open", "開啟(&O)", "打开(&O)", "&Openen", "&Ouvrir", "Ö&ffnen", "&Apri", "開く(&O)",
     "&Otwórz", "&Abrir", "&Odpri", "&Otvoriť", "&Abrir", "&Öppna", "열기(&O)", "&Aç"},
    // LvItemID_1
    {"&View", "檢視(&V)", "查看(&V)", "&Weergeven", "A&fficher", "An&zeigen", "&Visualizza",
     "表示(&V)", "&Podgląd", "&Visualizar", "Pok&aži", "&Zobraziť", "&Ver", "&Visa", "보기(&V)",
     "&Görüntüle"},
    // LvItemID_3
    {"Se&nd To", "傳送到(&N)", "发送到(&N)", "Kopiëren n&aar", "&Envoyer vers", "Senden a&n",
     "&Invia a", "送る(&N)", "Wyślij &do", "E&nviar para", "Pošlji &na", "Odo&slať do",
     "E&nviar a", "&Skicka till", "보내기(&N)", "Gön&der"},
    // LvItemID_5
    {"Cu&t", "剪下(&T)", "剪切(&T)", "K&nippen", "Co&uper", "&Ausschneiden", "&Taglia",
     "切り取り(&T)", "Wy&tnij", "Recor&tar", "&Izreži", "&Vystrihnúť", "Cor&tar", "Klipp &ut",
     "잘라내기(&T)", "&Kes"},
    // LvItemID_6
    {"&Copy", "複製(&C)", "复制(&C)", "&Kopiëren", "&Copier", "&Kopieren", "&Copia", "コピー(&C)",
     "&Kopiuj", "&Copiar", "&Kopiraj", "&Kopírovať", "&Copiar", "&Kopiera", "복사(&C)",
     "K&opyala"},
    // LvItemID_7
    {"&Paste", "貼上(&P)", "粘贴(&P)", "&Plakken", "Co&ller", "E&infügen", "I&ncolla",
     "貼り付け(&P)", "&Wklej", "C&olar", "&Prilepi", "&Prilepiť", "&Pegar", "Klistra &in",
     "붙여넣기(&P)", "&Yapıştır"},
    // LvItemID_9
    {"&Rename", "重新命名(&R)", "重命名(&R)", "Naam wijz&igen", "&Renommer", "&Umbenennen",
     "&Rinomina", "名前の変更(&R)", "&Zmień nazwę", "&Renomear", "P&reimenuj", "P&remenovať",
     "Cambia&r nombre", "&Byt namn", "이름 바꾸기(&R)", "Yeniden Ad&landır"},
    // LvItemID_10
    {"&Delete", "刪除(&D)", "删除(&D)", "&Verwijderen", "&Supprimer", "&Löschen", "&Elimina",
     "削除(&D)", "&Usuń", "E&xcluir", "Iz&briši", "O&dstrániť", "&Eliminar", "&Ta bort",
     "삭제(&D)", "&Sil"},
    // LvItemID_12
    {"&Properties", "內容(&P)", "属性(&P)", "&Eigenschappen", "&Propriétés", "&Eigenschaften",
     "&Proprietà", "プロパティ(&P)", "Wła&ściwości", "&Propriedades", "&Lastnosti",
     "V&lastnosti", "&Propiedades", "E&genskaper", "속성(&P)", "Ö&zellikler"},
    // LvItemID_14
    {"&New Folder...", "新增資料夾(&N)...", "新建文件夹(&N)...", "Nieuwe &map...",
     "&Nouveau dossier...", "&Neuer Ordner...", "N&uova cartella...", "新しいフォルダー(&N)...",
     "&Nowy folder...", "&Nova pasta...", "&Nova mapa...", "&Nový priečinok...",
     "&Nueva carpeta...", "&Ny mapp...", "새 폴더(&N)...", "Ye&ni Klasör..."},
    // LvItemID_30
    {"Any Folder ...", "任意資料夾 ...", "任意文件夹 ...", "Willekeurige map ...",
     "Un dossier quelconque ...", "Beliebiger Ordner ...", "Qualsiasi cartella ...",
     "任意のフォルダー ...", "Dowolny folder ...", "Qualquer pasta ...", "Poljubna mapa ...",
     "Ľubovoľný priečinok ...", "Cualquier carpeta ...", "Valfri mapp ...", "임의의 폴더 ...",
     "Herhangi Bir Klasör ..."},
    // LvItemID_31
    {"Clipboard as Contents", "剪貼簿 (內容)", "剪贴板 (内容)", "Klembord als inhoud",
     "Presse-papiers (contenu)", "Zwischenablage als Inhalt", "Appunti come contenuto",
     "クリップボード (内容)", "Schowek jako zawartość", "Área de transferência como conteúdo",
     "Odložišče kot vsebina", "Schránka ako obsah", "Portapapeles como contenido",
     "Urklipp som innehåll", "클립보드 (내용)", "İçerik Olarak Pano"},
    // LvItemID_32
    {"Clipboard as FileName", "剪貼簿 (檔名)", "剪贴板 (文件名)", "Klembord als bestandsnaam",
     "Presse-papiers (nom de fichier)", "Zwischenablage als Dateiname", "Appunti come nome file",
     "クリップボード (ファイル名)", "Schowek jako nazwa pliku",
     "Área de transferência como nome do arquivo", "Odložišče kot ime datoteke",
     "Schránka ako názov súboru", "Portapapeles como nombre de archivo", "Urklipp som filnamn",
     "클립보드 (파일 이름)", "Dosya Adı Olarak Pano"},
    // LvItemID_33
    {"DeskTop as ShortCut", "桌面 (捷徑)", "桌面 (快捷方式)", "Bureaublad als snelkoppeling",
     "Bureau (raccourci)", "Desktop als Verknüpfung", "Desktop come collegamento",
     "デスクトップ (ショートカット)", "Pulpit jako skrót", "Área de trabalho como atalho",
     "Namizje kot bližnjica", "Plocha ako odkaz", "Escritorio como acceso directo",
     "Skrivbord som genväg", "바탕 화면 (바로 가기)", "Kısayol Olarak Masaüstü"},
    // TvItemID_0
    {"&New Folder", "新增資料夾(&N)", "新建文件夹(&N)", "Nieu&we map", "&Nouveau dossier",
     "&Neuer Ordner", "N&uova cartella", "新しいフォルダー(&N)", "&Nowy folder", "&Nova pasta",
     "&Nova mapa", "&Nový priečinok", "&Nueva carpeta", "&Ny mapp", "새 폴더(&N)",
     "Ye&ni Klasör"},
    // TvItemID_1
    {"&Rename Folder", "重新命名資料夾(&R)", "重命名文件夹(&R)", "Map &hernoemen",
     "&Renommer le dossier", "Ordner &umbenennen", "&Rinomina cartella",
     "フォルダー名の変更(&R)", "&Zmień nazwę folderu", "&Renomear pasta", "P&reimenuj mapo",
     "P&remenovať priečinok", "Cambia&r nombre de carpeta", "&Byt namn på mapp",
     "폴더 이름 바꾸기(&R)", "Klasörü Yeniden Ad&landır"},
    // TvItemID_2
    {"&Delete Folder", "刪除資料夾(&D)", "删除文件夹(&D)", "Map &verwijderen",
     "&Supprimer le dossier", "Ordner &löschen", "&Elimina cartella", "フォルダーの削除(&D)",
     "&Usuń folder", "E&xcluir pasta", "Iz&briši mapo", "O&dstrániť priečinok",
     "&Eliminar carpeta", "&Ta bort mapp", "폴더 삭제(&D)", "Klasörü &Sil"},
    // TvItemID_4
    {"Cu&t", "剪下(&T)", "剪切(&T)", "K&nippen", "Co&uper", "&Ausschneiden", "&Taglia",
     "切り取り(&T)", "Wy&tnij", "Recor&tar", "&Izreži", "&Vystrihnúť", "Cor&tar", "Klipp &ut",
     "잘라내기(&T)", "&Kes"},
    // TvItemID_5
    {"&Copy", "複製(&C)", "复制(&C)", "&Kopiëren", "&Copier", "&Kopieren", "&Copia", "コピー(&C)",
     "&Kopiuj", "&Copiar", "&Kopiraj", "&Kopírovať", "&Copiar", "&Kopiera", "복사(&C)",
     "K&opyala"},
    // TvItemID_6
    {"&Paste", "貼上(&P)", "粘贴(&P)", "&Plakken", "Co&ller", "E&infügen", "I&ncolla",
     "貼り付け(&P)", "&Wklej", "C&olar", "&Prilepi", "&Prilepiť", "&Pegar", "Klistra &in",
     "붙여넣기(&P)", "&Yapıştır"},
    // TvItemID_8
    {"Tree &Size", "資料夾總大小(&S)", "文件夹总大小(&S)", "&Grootte van structuur",
     "&Taille de l'arborescence", "Baum&größe", "Dimen&sione albero", "ツリー サイズ(&S)",
     "Rozmiar &drzewa", "Tam&anho da árvore", "Velikost &drevesa", "Veľkosť &stromu",
     "T&amaño del árbol", "Träd&storlek", "트리 크기(&S)", "Ağaç &Boyutu"},
    // TvItemID_9
    {"&Folder Contents", "資料夾內容(&F)", "文件夹内容(&F)", "&Inhoud van map",
     "C&ontenu du dossier", "Ordnerin&halt", "C&ontenuto cartella", "フォルダーの内容(&F)",
     "Z&awartość folderu", "Conteúdo da pa&sta", "&Vsebina mape", "&Obsah priečinka",
     "Conten&ido de la carpeta", "&Mappinnehåll", "폴더 내용(&F)", "Klasör &İçeriği"},
    // TvItemID_11
    {"&Map Network Drive ...", "連線網路磁碟機(&M) ...", "映射网络驱动器(&M) ...",
     "Netwerkverbinding &maken ...", "Conn&ecter un lecteur réseau ...",
     "Netzlaufwerk &verbinden ...", "Connetti un&ità di rete ...",
     "ネットワーク ドライブの割り当て(&M) ...", "&Mapuj dysk sieciowy ...",
     "&Mapear unidade de rede ...", "Pre&slikaj omrežni pogon ...",
     "Pr&ipojiť sieťovú jednotku ...", "C&onectar a unidad de red ...",
     "&Anslut nätverksenhet ...", "네트워크 드라이브 연결(&M) ...", "Ağ Sürücüsüne Bağl&an ..."},
    // TvItemID_12
    {"Dis&Connect Network Drive", "中斷網路磁碟機連線(&C)", "断开网络驱动器(&C)",
     "Netwerkverbinding ver&breken", "&Déconnecter un lecteur réseau", "Netzlaufwerk &trennen",
     "&Disconnetti unità di rete", "ネットワーク ドライブの切断(&C)", "&Odłącz dysk sieciowy",
     "&Desconectar unidade de rede", "Prekini &omrežni pogon", "Odpo&jiť sieťovú jednotku",
     "&Desconectar unidad de red", "Koppla &från nätverksenhet",
     "네트워크 드라이브 연결 끊기(&C)", "Ağ Sürücüsü Bağlantısını K&es"},
    // TvItemID_14
    {"&Property", "內容(&P)", "属性(&P)", "&Eigenschappen", "&Propriétés", "&Eigenschaften",
     "&Proprietà", "プロパティ(&P)", "Wła&ściwości", "&Propriedades", "&Lastnosti",
     "V&lastnosti", "&Propiedades", "E&genskaper", "속성(&P)", "Ö&zellikler"},
    // ewDrive
    {"Drive ", "磁碟機 ", "驱动器 ", "Station ", "Lecteur ", "Laufwerk ", "Unità ", "ドライブ ",
     "Dysk ", "Unidade ", "Pogon ", "Jednotka ", "Unidad ", "Enhet ", "드라이브 ", "Sürücü "},
    // ewFolder
    {"Folder \"", "資料夾 \"", "文件夹 \"", "Map \"", "Dossier \"", "Ordner \"", "Cartella \"",
     "フォルダー \"", "Folder \"", "Pasta \"", "Mapa \"", "Priečinok \"", "Carpeta \"",
     "Mapp \"", "폴더 \"", "Klasör \""},
    // ewError
    {"ERROR - ", "錯誤 - ", "错误 - ", "FOUT - ", "ERREUR - ", "FEHLER - ", "ERRORE - ",
     "エラー - ", "BŁĄD - ", "ERRO - ", "NAPAKA - ", "CHYBA - ", "ERROR - ", "FEL - ", "오류 - ",
     "HATA - "},
    // ewFile
    {" file ", " 檔案 ", " 文件 ", " bestand ", " fichier ", " Datei ", " file ", " ファイル ",
     " plik ", " arquivo ", " datoteka ", " súbor ", " archivo ", " fil ", " 파일 ", " dosya "},
    // ewFrom
    {"From  : ", "從  : ", "从  : ", "Van  : ", "De   : ", "Von  : ", "Da   : ", "元  : ",
     "Z    : ", "De   : ", "Iz   : ", "Z    : ", "De   : ", "Från : ", "원본 : ", "Kaynak : "},
    // ewTo
    {"To     : ", "到  : ", "到  : ", "Naar : ", "Vers : ", "Nach : ", "A    : ", "先  : ",
     "Do   : ", "Para : ", "V    : ", "Do   : ", "A    : ", "Till : ", "대상 : ", "Hedef  : "},
    // ewCancel
    {"Cancel", "取消", "取消", "Annuleren", "Annuler", "Abbrechen", "Annulla", "キャンセル",
     "Anuluj", "Cancelar", "Prekliči", "Zrušiť", "Cancelar", "Avbryt", "취소", "İptal"},
    // ewBrowse
    {"Browse", "瀏覽", "浏览", "Bladeren", "Parcourir", "Durchsuchen", "Sfoglia", "参照",
     "Przeglądaj", "Procurar", "Prebrskaj", "Prehľadávať", "Examinar", "Bläddra", "찾아보기",
     "Gözat"},
    // ewReadOnly
    {"ReadOnly", "唯讀", "只读", "Alleen-lezen", "Lecture seule", "Schreibgeschützt",
     "Sola lettura", "読み取り専用", "Tylko do odczytu", "Somente leitura", "Samo za branje",
     "Iba na čítanie", "Solo lectura", "Skrivskyddad", "읽기 전용", "Salt Okunur"},
    // ewArchive
    {"Archive", "封存", "存档", "Archief", "Archive", "Archiv", "Archivio", "アーカイブ",
     "Archiwalny", "Arquivo morto", "Arhiv", "Archivovaný", "Archivo", "Arkiv", "보관", "Arşiv"},
    // ewHidden
    {"Hidden", "隱藏", "隐藏", "Verborgen", "Caché", "Versteckt", "Nascosto", "隠しファイル",
     "Ukryty", "Oculto", "Skrito", "Skrytý", "Oculto", "Dold", "숨김", "Gizli"},
    // ewSystem
    {"System", "系統", "系统", "Systeem", "Système", "System", "Sistema", "システム",
     "Systemowy", "Sistema", "Sistemsko", "Systémový", "Sistema", "System", "시스템", "Sistem"},
    // esCannot
    {"ERROR - Can't ", "錯誤 - 無法 ", "错误 - 无法 ", "FOUT - Kan niet ",
     "ERREUR - Impossible de ", "FEHLER - Nicht möglich: ", "ERRORE - Impossibile ",
     "エラー - 実行できません: ", "BŁĄD - Nie można ", "ERRO - Não é possível ",
     "NAPAKA - Ni mogoče ", "CHYBA - Nie je možné ", "ERROR - No se puede ", "FEL - Kan inte ",
     "오류 - 실행할 수 없음: ", "HATA - Yapılamıyor: "},
    // esSpecifyDir
    {"Please specify a directory", "請指定資料夾", "请指定文件夹", "Geef een map op",
     "Veuillez indiquer un dossier", "Bitte einen Ordner angeben", "Specificare una cartella",
     "フォルダーを指定してください", "Wskaż folder", "Especifique uma pasta", "Določite mapo",
     "Zadajte priečinok", "Especifique una carpeta", "Ange en mapp", "폴더를 지정하십시오",
     "Lütfen bir klasör belirtin"},
    // esInvalidDrvID
    {"Not a valid Drive ID", "無效的磁碟機代號", "无效的驱动器号",
     "Geen geldige stationsaanduiding", "Identificateur de lecteur non valide",
     "Keine gültige Laufwerkskennung", "ID unità non valido", "無効なドライブ ID です",
     "Nieprawidłowy identyfikator dysku", "ID de unidade inválido", "Neveljaven ID pogona",
     "Neplatné označenie jednotky", "Id. de unidad no válido", "Ogiltig enhetsbeteckning",
     "잘못된 드라이브 ID", "Geçerli bir sürücü kimliği değil"},
    // esDrvNotReady
    {"There is no disk in Drive or Drive is not ready",
     "磁碟機中沒有磁碟，或磁碟機尚未就緒", "驱动器中没有磁盘，或驱动器未就绪",
     "Er is geen schijf in het station of het station is niet gereed",
     "Il n'y a pas de disque dans le lecteur ou le lecteur n'est pas prêt",
     "Kein Datenträger im Laufwerk oder Laufwerk nicht bereit",
     "Nessun disco nell'unità oppure unità non pronta",
     "ドライブにディスクがないか、ドライブの準備ができていません",
     "Brak dysku w napędzie lub napęd nie jest gotowy",
     "Não há disco na unidade ou a unidade não está pronta",
     "V pogonu ni diska ali pogon ni pripravljen",
     "V jednotke nie je disk alebo jednotka nie je pripravená",
     "No hay disco en la unidad o la unidad no está preparada",
     "Det finns ingen disk i enheten eller enheten är inte klar",
     "드라이브에 디스크가 없거나 드라이브가 준비되지 않았습니다",
     "Sürücüde disk yok ya da sürücü hazır değil"},
    // esExists
    {"already exists !", "已經存在 !", "已经存在 !", "bestaat al !", "existe déjà !",
     "ist bereits vorhanden !", "esiste già !", "は既に存在します !", "już istnieje !",
     "já existe !", "že obstaja !", "už existuje !", "ya existe !", "finns redan !",
     "이(가) 이미 있습니다 !", "zaten var !"},
    // esInvalidDirName
    {"Error - Invalid Directory Name", "錯誤 - 無效的資料夾名稱", "错误 - 无效的文件夹名称",
     "Fout - Ongeldige mapnaam", "Erreur - Nom de dossier non valide",
     "Fehler - Ungültiger Ordnername", "Errore - Nome cartella non valido",
     "エラー - フォルダー名が無効です", "Błąd - Nieprawidłowa nazwa folderu",
     "Erro - Nome de pasta inválido", "Napaka - Neveljavno ime mape",
     "Chyba - Neplatný názov priečinka", "Error - Nombre de carpeta no válido",
     "Fel - Ogiltigt mappnamn", "오류 - 잘못된 폴더 이름", "Hata - Geçersiz klasör adı"},
    // esConfirmRename
    {"Do you want to rename the selected folder", "要重新命名選取的資料夾嗎",
     "要重命名所选文件夹吗", "Wilt u de geselecteerde map een andere naam geven",
     "Voulez-vous renommer le dossier sélectionné",
     "Möchten Sie den gewählten Ordner umbenennen", "Rinominare la cartella selezionata",
     "選択したフォルダーの名前を変更しますか", "Czy zmienić nazwę zaznaczonego folderu",
     "Deseja renomear a pasta selecionada", "Ali želite preimenovati izbrano mapo",
     "Chcete premenovať vybraný priečinok", "Desea cambiar el nombre de la carpeta seleccionada",
     "Vill du byta namn på den markerade mappen", "선택한 폴더의 이름을 바꾸시겠습니까",
     "Seçili klasörü yeniden adlandırmak istiyor musunuz"},
    // esCannotAddDrv
    {"Can't add drives", "無法加入磁碟機", "无法添加驱动器", "Kan geen stations toevoegen",
     "Impossible d'ajouter des lecteurs", "Laufwerke können nicht hinzugefügt werden",
     "Impossibile aggiungere unità", "ドライブを追加できません", "Nie można dodać dysków",
     "Não é possível adicionar unidades", "Pogonov ni mogoče dodati",
     "Jednotky nie je možné pridať", "No se pueden agregar unidades",
     "Det går inte att lägga till enheter", "드라이브를 추가할 수 없습니다",
     "Sürücü eklenemiyor"},
    // esNewFolder
    {"New Folder", "新資料夾", "新建文件夹", "Nieuwe map", "Nouveau dossier", "Neuer Ordner",
     "Nuova cartella", "新しいフォルダー", "Nowy folder", "Nova pasta", "Nova mapa",
     "Nový priečinok", "Nueva carpeta", "Ny mapp", "새 폴더", "Yeni Klasör"},
    // esInvalidChars
    {"Folder Name contains invalid characters", "資料夾名稱包含無效字元",
     "文件夹名称包含无效字符", "Mapnaam bevat ongeldige tekens",
     "Le nom du dossier contient des caractères non valides",
     "Der Ordnername enthält ungültige Zeichen",
     "Il nome della cartella contiene caratteri non validi",
     "フォルダー名に無効な文字が含まれています", "Nazwa folderu zawiera nieprawidłowe znaki",
     "O nome da pasta contém caracteres inválidos", "Ime mape vsebuje neveljavne znake",
     "Názov priečinka obsahuje neplatné znaky",
     "El nombre de la carpeta contiene caracteres no válidos",
     "Mappnamnet innehåller ogiltiga tecken", "폴더 이름에 잘못된 문자가 있습니다",
     "Klasör adı geçersiz karakterler içeriyor"},
    // esNotFound
    {"not found", "找不到", "未找到", "niet gevonden", "introuvable", "nicht gefunden",
     "non trovato", "が見つかりません", "nie znaleziono", "não encontrado", "ni bilo najdeno",
     "nenájdené", "no encontrado", "hittades inte", "을(를) 찾을 수 없습니다", "bulunamadı"},
    // esFilesIn
    {"Files in ", "檔案位置: ", "文件位置: ", "Bestanden in ", "Fichiers dans ", "Dateien in ",
     "File in ", "ファイルの場所: ", "Pliki w ", "Arquivos em ", "Datoteke v ", "Súbory v ",
     "Archivos en ", "Filer i ", "파일 위치: ", "Dosyalar: "},
    // esFileOpFailed
    {"File operation failed", "檔案操作失敗", "文件操作失败", "Bestandsbewerking mislukt",
     "Échec de l'opération sur le fichier", "Dateivorgang fehlgeschlagen",
     "Operazione sui file non riuscita", "ファイル操作に失敗しました",
     "Operacja na pliku nie powiodła się", "Falha na operação de arquivo",
     "Datotečna operacija ni uspela", "Operácia so súborom zlyhala",
     "Error en la operación de archivo", "Filåtgärden misslyckades", "파일 작업에 실패했습니다",
     "Dosya işlemi başarısız oldu"},
    // esReadOnly
    {"It's ReadOnly", "此為唯讀", "此为只读", "Dit is alleen-lezen", "En lecture seule",
     "Schreibgeschützt", "È di sola lettura", "読み取り専用です", "Tylko do odczytu",
     "É somente leitura", "Samo za branje", "Iba na čítanie", "Es de solo lectura",
     "Den är skrivskyddad", "읽기 전용입니다", "Salt okunur"},
    // esNoFileSelected
    {"No file(s) selected", "未選取檔案", "未选择文件", "Geen bestand(en) geselecteerd",
     "Aucun fichier sélectionné", "Keine Datei(en) ausgewählt", "Nessun file selezionato",
     "ファイルが選択されていません", "Nie zaznaczono plików", "Nenhum arquivo selecionado",
     "Ni izbranih datotek", "Nie sú vybrané žiadne súbory", "No hay archivos seleccionados",
     "Inga filer markerade", "선택한 파일이 없습니다", "Dosya seçilmedi"},
    // esSendToFolder
    {"Send to any folder", "傳送到任意資料夾", "发送到任意文件夹",
     "Naar een willekeurige map verzenden", "Envoyer vers un dossier quelconque",
     "An beliebigen Ordner senden", "Invia a una cartella qualsiasi", "任意のフォルダーへ送る",
     "Wyślij do dowolnego folderu", "Enviar para qualquer pasta", "Pošlji v poljubno mapo",
     "Odoslať do ľubovoľného priečinka", "Enviar a cualquier carpeta",
     "Skicka till valfri mapp", "임의의 폴더로 보내기", "Herhangi bir klasöre gönder"},
    // esSendToPath
    {"Please enter the send_to path", "請輸入傳送目的路徑", "请输入发送目标路径",
     "Voer het doelpad in", "Veuillez saisir le chemin de destination",
     "Bitte den Zielpfad eingeben", "Immettere il percorso di destinazione",
     "送り先のパスを入力してください", "Wprowadź ścieżkę docelową", "Digite o caminho de destino",
     "Vnesite ciljno pot", "Zadajte cieľovú cestu", "Escriba la ruta de destino",
     "Ange målsökvägen", "보낼 경로를 입력하십시오", "Lütfen hedef yolu girin"},
    // esPersistSaveError
    {"Error - PersistFile.Save failed", "錯誤 - PersistFile.Save 失敗",
     "错误 - PersistFile.Save 失败", "Fout - PersistFile.Save mislukt",
     "Erreur - échec de PersistFile.Save", "Fehler - PersistFile.Save fehlgeschlagen",
     "Errore - PersistFile.Save non riuscito", "エラー - PersistFile.Save に失敗しました",
     "Błąd - PersistFile.Save nie powiodło się", "Erro - falha em PersistFile.Save",
     "Napaka - PersistFile.Save ni uspel", "Chyba - PersistFile.Save zlyhalo",
     "Error - PersistFile.Save falló", "Fel - PersistFile.Save misslyckades",
     "오류 - PersistFile.Save 실패", "Hata - PersistFile.Save başarısız"},
    // esSetAttr
    {"Set Attributes", "設定屬性", "设置属性", "Kenmerken instellen", "Définir les attributs",
     "Attribute setzen", "Imposta attributi", "属性の設定", "Ustaw atrybuty",
     "Definir atributos", "Nastavi atribute", "Nastaviť atribúty", "Establecer atributos",
     "Ange attribut", "특성 설정", "Öznitelikleri Ayarla"},
    // esTreeSize
    {"TREE SIZE", "資料夾總大小", "文件夹总大小", "STRUCTUURGROOTTE", "TAILLE DE L'ARBORESCENCE",
     "BAUMGRÖSSE", "DIMENSIONE ALBERO", "ツリー サイズ", "ROZMIAR DRZEWA", "TAMANHO DA ÁRVORE",
     "VELIKOST DREVESA", "VEĽKOSŤ STROMU", "TAMAÑO DEL ÁRBOL", "TRÄDSTORLEK", "트리 크기",
     "AĞAÇ BOYUTU"},
    // esAllSubDir
    {"and all its Sub-Folders ", "及其所有子資料夾 ", "及其所有子文件夹 ", "en alle submappen ",
     "et tous ses sous-dossiers ", "und alle Unterordner ", "e tutte le sottocartelle ",
     "とそのすべてのサブフォルダー ", "i wszystkie jego podfoldery ", "e todas as suas subpastas ",
     "in vse njene podmape ", "a všetky jeho podpriečinky ", "y todas sus subcarpetas ",
     "och alla dess undermappar ", "및 모든 하위 폴더 ", "ve tüm alt klasörleri "},
};

} // namespace

// Returns a pointer to a string literal, valid for the whole run, which the caller must neither
// free nor change. The function has no declaration in the header: Fbconsts.cpp declares it itself,
// so a change of name or parameters has to be made there too, or the program no longer links.
const char* Text(int language, int id)
{
    // Both indices are checked, so a bad one gives an empty text instead of a read outside the
    // table. The result is a valid pointer in that case too, and can be decoded like any other.
    // LoadFbString already limits column and row before it calls, so for its calls this is a
    // second check. Unlike TableColumn, it does not turn an unknown language into English.
    if (language < 0 || language >= kFbLanguageCount || id < 0 || id >= kFbMsgCount)
        return "";
    // The table is indexed by message first and language second, the reverse of the parameter
    // order. Both are plain ints, so a mix-up would compile: language 5 with id 59 must read row
    // 59, column 5.
    return kTexts[id][language];
}

} // namespace fbtable
