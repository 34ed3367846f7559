<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_TW">
<context>
    <name>BookmarkWindow</name>
    <message>
        <source>Bookmarks</source>
        <translation>書籤</translation>
    </message>
    <message>
        <source>Line %1</source>
        <translation>第 %1 行</translation>
    </message>
    <message>
        <source>Past the end of the text (byte %1)</source>
        <translation>在正文末尾之後（第 %1 位元組）</translation>
    </message>
    <message>
        <source>No bookmarks: Ctrl+B marks the top line</source>
        <translation>沒有書籤：按 Ctrl+B 標記頂行</translation>
    </message>
    <message>
        <source>Enter goes to a bookmark, Delete removes it</source>
        <translation>Enter 轉到書籤，Delete 刪除書籤</translation>
    </message>
</context>
<context>
    <name>BookmarksRoom</name>
    <message>
        <source>Add Bookmark</source>
        <translation>加入書籤</translation>
    </message>
    <message>
        <source>Bookmarks...</source>
        <translation>書籤...</translation>
    </message>
    <message>
        <source>A text holds at most %1 bookmarks: remove one to add another.</source>
        <translation>一個文本最多有 %1 個書籤：請先刪除一個再新增。</translation>
    </message>
</context>
<context>
    <name>Boxes</name>
    <message>
        <source>Information</source>
        <translation>資訊</translation>
    </message>
    <message>
        <source>&amp;Yes</source>
        <translation>是(&amp;Y)</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>確定(&amp;O)</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>確定</translation>
    </message>
    <message>
        <source>The settings could not be saved. Exit without saving them?</source>
        <translation>無法儲存設定。不儲存就結束嗎？</translation>
    </message>
    <message>
        <source>The text has more lines than the line limit allows. Open it without the line limit?</source>
        <translation>這個文本的行數超過了行數限制。要不受行數限制打開它嗎？</translation>
    </message>
</context>
<context>
    <name>Caption</name>
    <message>
        <source>Viewing - %1   File Size: %2 bytes, sorted as %3 lines</source>
        <translation>正在檢視 - %1   檔案大小：%2 位元組，排為 %3 行</translation>
    </message>
</context>
<context>
    <name>ChapterWindow</name>
    <message>
        <source>Chapters</source>
        <translation>章節</translation>
    </message>
    <message>
        <source>Filter by title</source>
        <translation>依標題篩選</translation>
    </message>
    <message>
        <source>Custom Pattern...</source>
        <translation>自訂規則...</translation>
    </message>
    <message>
        <source>Volume Pattern...</source>
        <translation>卷的規則...</translation>
    </message>
</context>
<context>
    <name>ChaptersRoom</name>
    <message>
        <source>Chapters...</source>
        <translation>章節...</translation>
    </message>
    <message>
        <source>Next Chapter</source>
        <translation>下一章</translation>
    </message>
    <message>
        <source>Previous Chapter</source>
        <translation>上一章</translation>
    </message>
    <message>
        <source>The number skips: %1 follows %2</source>
        <translation>章號跳過：%1 在 %2 之後</translation>
    </message>
    <message>
        <source>The number repeats: %1 follows %2</source>
        <translation>章號重出：%1 在 %2 之後</translation>
    </message>
    <message>
        <source>More than 100,000 characters: a heading is probably missed</source>
        <translation>超過 100,000 字：可能漏了標題</translation>
    </message>
    <message>
        <source>Fewer than 50 characters: probably not a chapter</source>
        <translation>不到 50 字：可能不是一章</translation>
    </message>
    <message>
        <source>%1 (%2 chapters, %3 with oddities)</source>
        <translation>%1（%2 章，%3 處可疑）</translation>
    </message>
    <message>
        <source>No chapters found</source>
        <translation>沒有找到章節</translation>
    </message>
    <message>
        <source>%1 chapters by the rule %2, %3 with oddities</source>
        <translation>依規則 %2 找到 %1 章，%3 處可疑</translation>
    </message>
    <message>
        <source>Custom Pattern</source>
        <translation>自訂規則</translation>
    </message>
    <message>
        <source>Regular expression for the heading lines (empty: automatic):</source>
        <translation>標題行的正規表示式（留空：自動）：</translation>
    </message>
    <message>
        <source>The pattern does not compile: %1 (at offset %2)</source>
        <translation>規則無法編譯：%1（位置 %2）</translation>
    </message>
    <message>
        <source>A pattern is one line: it may not hold a line break.</source>
        <translation>規則只能是一行：不能含有換行。</translation>
    </message>
    <message>
        <source>The chapter pattern takes too long to match a line: a simpler one will do.</source>
        <translation>章節規則匹配一行用時過長：請換一個簡單些的規則。</translation>
    </message>
    <message>
        <source>The rule %1 finds %2 headings: too many to be chapters</source>
        <translation>規則 %1 找到 %2 個標題：太多，不像是章節</translation>
    </message>
    <message>
        <source>Volume Pattern</source>
        <translation>卷的規則</translation>
    </message>
    <message>
        <source>Regular expression for the volume lines of the custom pattern (empty: none):</source>
        <translation>自訂規則中卷標題行的正規表示式（留空：不分卷）：</translation>
    </message>
</context>
<context>
    <name>Encoding</name>
    <message>
        <source>GB2312 (bytes as they are)</source>
        <translation>GB2312（位元組原樣）</translation>
    </message>
    <message>
        <source>Detect Automatically</source>
        <translation>自動偵測</translation>
    </message>
</context>
<context>
    <name>FindRoom</name>
    <message>
        <source>Find...</source>
        <translation>尋找...</translation>
    </message>
    <message>
        <source>Find Next</source>
        <translation>尋找下一個</translation>
    </message>
    <message>
        <source>Find Previous</source>
        <translation>尋找上一個</translation>
    </message>
    <message>
        <source>No text is shown</source>
        <translation>沒有顯示文字</translation>
    </message>
    <message>
        <source>Not found</source>
        <translation>找不到</translation>
    </message>
    <message>
        <source>A character of the query is not in GB2312</source>
        <translation>尋找內容中有 GB2312 以外的字元</translation>
    </message>
    <message>
        <source>Continued from the top</source>
        <translation>已從頂端繼續</translation>
    </message>
    <message>
        <source>Continued from the bottom</source>
        <translation>已從底端繼續</translation>
    </message>
</context>
<context>
    <name>FindWindow</name>
    <message>
        <source>Match Case</source>
        <translation>區分大小寫</translation>
    </message>
    <message>
        <source>Find</source>
        <translation>尋找</translation>
    </message>
    <message>
        <source>Find Next</source>
        <translation>尋找下一個</translation>
    </message>
    <message>
        <source>Find Previous</source>
        <translation>尋找上一個</translation>
    </message>
    <message>
        <source>Find what:</source>
        <translation>尋找內容：</translation>
    </message>
</context>
<context>
    <name>GoToLine</name>
    <message>
        <source>Go to Line</source>
        <translation>跳至行</translation>
    </message>
    <message>
        <source>Line (1 to %1):</source>
        <translation>行號（1 至 %1）：</translation>
    </message>
    <message>
        <source>Line %1 of %2 (%3%)</source>
        <translation>第 %1 行，共 %2 行（%3%）</translation>
    </message>
</context>
<context>
    <name>OpenDialog</name>
    <message>
        <source>Folder</source>
        <translation>資料夾</translation>
    </message>
    <message>
        <source>File</source>
        <translation>檔案</translation>
    </message>
    <message>
        <source>Select a file</source>
        <translation>選擇檔案</translation>
    </message>
    <message>
        <source>GB File (*.gb)</source>
        <translation>GB 檔案 (*.gb)</translation>
    </message>
    <message>
        <source>All Files (*)</source>
        <translation>所有檔案 (*)</translation>
    </message>
    <message>
        <source>Text Files (*.txt)</source>
        <translation>文字檔案 (*.txt)</translation>
    </message>
</context>
<context>
    <name>OpeningRoom</name>
    <message>
        <source>Encoding</source>
        <translation>編碼</translation>
    </message>
    <message>
        <source>No Line Limit</source>
        <translation>不限行數</translation>
    </message>
    <message>
        <source>Show</source>
        <translation>顯示</translation>
    </message>
    <message>
        <source>Keep</source>
        <translation>保持</translation>
    </message>
    <message>
        <source>This text looks like %1. Show it as %1?</source>
        <translation>這個文本看來是 %1。要按 %1 顯示嗎？</translation>
    </message>
    <message>
        <source>The file has changed since it was read: it is shown as it is now.</source>
        <translation>檔案在讀取後已被改動：現按其目前內容顯示。</translation>
    </message>
</context>
<context>
    <name>PageActions</name>
    <message>
        <source>Go to Line...</source>
        <translation>跳至行...</translation>
    </message>
    <message>
        <source>Select All</source>
        <translation>全選</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>拷貝</translation>
    </message>
</context>
<context>
    <name>PositionsRoom</name>
    <message>
        <source>Remember Position</source>
        <translation>記住位置</translation>
    </message>
    <message>
        <source>Open Recent</source>
        <translation>最近開啟</translation>
    </message>
</context>
<context>
    <name>ReadAloudRoom</name>
    <message>
        <source>Read Aloud</source>
        <translation>朗讀</translation>
    </message>
    <message>
        <source>Stop Reading</source>
        <translation>停止朗讀</translation>
    </message>
    <message>
        <source>Reading Voice...</source>
        <translation>朗讀語音...</translation>
    </message>
    <message>
        <source>Pause Reading</source>
        <translation>暫停朗讀</translation>
    </message>
    <message>
        <source>Resume Reading</source>
        <translation>繼續朗讀</translation>
    </message>
</context>
<context>
    <name>ReadingView</name>
    <message>
        <source>Zoom In</source>
        <translation>放大</translation>
    </message>
    <message>
        <source>Zoom Out</source>
        <translation>縮小</translation>
    </message>
    <message>
        <source>Actual Size</source>
        <translation>實際大小</translation>
    </message>
    <message>
        <source>Full Screen</source>
        <translation>全螢幕</translation>
    </message>
    <message>
        <source>Auto Scroll</source>
        <translation>自動滾動</translation>
    </message>
</context>
<context>
    <name>RunTimeError</name>
    <message>
        <source>File not found</source>
        <translation>找不到檔案</translation>
    </message>
    <message>
        <source>File access denied</source>
        <translation>拒絕存取檔案</translation>
    </message>
    <message>
        <source>Read beyond end of file</source>
        <translation>讀到檔案末尾之外</translation>
    </message>
    <message>
        <source>List index out of bounds</source>
        <translation>清單索引越界</translation>
    </message>
    <message>
        <source>Division by zero</source>
        <translation>除數為零</translation>
    </message>
    <message>
        <source>Scrollbar property out of range</source>
        <translation>滾動條屬性超出範圍</translation>
    </message>
    <message>
        <source>Out of memory</source>
        <translation>記憶體不足</translation>
    </message>
    <message>
        <source>Unknown error</source>
        <translation>未知錯誤</translation>
    </message>
    <message>
        <source>Both font files: cclib.16 and cclibf.16 are not found in the current directory, Tessavue will be terminated. Please read Tessavue.txt.</source>
        <translation>在目前的目錄中找不到字庫檔案 cclib.16 和 cclibf.16，Tessavue 將結束。請閱讀 Tessavue.txt。</translation>
    </message>
</context>
<context>
    <name>ScriptRoom</name>
    <message>
        <source>Script</source>
        <translation>簡繁轉換</translation>
    </message>
    <message>
        <source>Copy as Shown</source>
        <translation>按顯示複製</translation>
    </message>
    <message>
        <source>As Written</source>
        <translation>原文</translation>
    </message>
    <message>
        <source>Simplified</source>
        <translation>簡體</translation>
    </message>
    <message>
        <source>Traditional</source>
        <translation>繁體</translation>
    </message>
    <message>
        <source>Traditional (Taiwan)</source>
        <translation>繁體（臺灣）</translation>
    </message>
    <message>
        <source>Traditional (Hong Kong)</source>
        <translation>繁體（香港）</translation>
    </message>
    <message>
        <source>Needs the glyph file %1</source>
        <translation>需要字形檔 %1</translation>
    </message>
</context>
<context>
    <name>SpeechService</name>
    <message>
        <source>speech-dispatcher is not running</source>
        <translation>speech-dispatcher 未執行</translation>
    </message>
    <message>
        <source>no Chinese voice</source>
        <translation>沒有中文語音</translation>
    </message>
    <message>
        <source>Reading stopped: %1</source>
        <translation>朗讀已停止：%1</translation>
    </message>
</context>
<context>
    <name>TAboutBox</name>
    <message>
        <source>Tessavue</source>
        <translation>Tessavue</translation>
    </message>
    <message>
        <source>Tessavue Chinese file viewer</source>
        <translation>Tessavue 中文檔案閱讀器</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>版本</translation>
    </message>
    <message>
        <source>Free software, without warranty</source>
        <translation>自由軟體，不提供任何擔保</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>確定</translation>
    </message>
    <message>
        <source>Version %1</source>
        <translation>版本 %1</translation>
    </message>
</context>
<context>
    <name>TBtnBottomDlg</name>
    <message>
        <source>PageDialog</source>
        <translation>頁面設定</translation>
    </message>
    <message>
        <source>Number of Chinese chars per line:</source>
        <translation>每行漢字數：</translation>
    </message>
    <message>
        <source>Line gap ( pixels ):</source>
        <translation>行距（像素）：</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>確定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
</context>
<context>
    <name>TForm1</name>
    <message>
        <source>Tessavue:  Chinese  File Viewer - GB2312 text, drawn dot by dot</source>
        <translation>Tessavue：中文檔案閱讀器 － GB2312 文字，逐點描繪</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>檔案(&amp;F)</translation>
    </message>
    <message>
        <source>&amp;Colour</source>
        <translation>顏色(&amp;C)</translation>
    </message>
    <message>
        <source>Fo&amp;nt</source>
        <translation>字庫(&amp;N)</translation>
    </message>
    <message>
        <source>&amp;Open</source>
        <translation>開啟(&amp;O)</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>結束(&amp;X)</translation>
    </message>
    <message>
        <source>ForeColour</source>
        <translation>前景色</translation>
    </message>
    <message>
        <source>BackColour</source>
        <translation>背景色</translation>
    </message>
    <message>
        <source>Simplified</source>
        <translation>簡體</translation>
    </message>
    <message>
        <source>Original</source>
        <translation>繁體</translation>
    </message>
    <message>
        <source>&amp;Page</source>
        <translation>頁面(&amp;P)</translation>
    </message>
    <message>
        <source>About</source>
        <translation>關於</translation>
    </message>
    <message>
        <source>The file &quot;%1&quot; does not exist.</source>
        <translation>檔案「%1」不存在。</translation>
    </message>
</context>
<context>
    <name>TypesettingRoom</name>
    <message>
        <source>Typesetting</source>
        <translation>排版</translation>
    </message>
    <message>
        <source>Chinese Line Breaking</source>
        <translation>中文斷行</translation>
    </message>
    <message>
        <source>Join Wrapped Lines</source>
        <translation>合併折行</translation>
    </message>
    <message>
        <source>Indent Paragraphs</source>
        <translation>段首縮排</translation>
    </message>
    <message>
        <source>Remove Blank Lines</source>
        <translation>刪除空行</translation>
    </message>
    <message>
        <source>Fit Lines to Window</source>
        <translation>行寬適應視窗</translation>
    </message>
    <message>
        <source>Vertical Text</source>
        <translation>直排文字</translation>
    </message>
    <message>
        <source>Type Size</source>
        <translation>字號</translation>
    </message>
    <message>
        <source>Needs the glyph file %1</source>
        <translation>需要字形檔 %1</translation>
    </message>
</context>
<context>
    <name>VoiceDialog</name>
    <message>
        <source>Reading Voice</source>
        <translation>朗讀語音</translation>
    </message>
    <message>
        <source>Voice</source>
        <translation>語音</translation>
    </message>
    <message>
        <source>Rate</source>
        <translation>語速</translation>
    </message>
</context>
</TS>
