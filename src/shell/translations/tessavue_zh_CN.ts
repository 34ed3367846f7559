<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>BookmarkWindow</name>
    <message>
        <source>Bookmarks</source>
        <translation>书签</translation>
    </message>
    <message>
        <source>Line %1</source>
        <translation>第 %1 行</translation>
    </message>
    <message>
        <source>Past the end of the text (byte %1)</source>
        <translation>在正文末尾之后（第 %1 字节）</translation>
    </message>
    <message>
        <source>No bookmarks: Ctrl+B marks the top line</source>
        <translation>没有书签：按 Ctrl+B 标记顶行</translation>
    </message>
    <message>
        <source>Enter goes to a bookmark, Delete removes it</source>
        <translation>回车转到书签，Delete 删除书签</translation>
    </message>
</context>
<context>
    <name>BookmarksRoom</name>
    <message>
        <source>Add Bookmark</source>
        <translation>添加书签</translation>
    </message>
    <message>
        <source>Bookmarks...</source>
        <translation>书签...</translation>
    </message>
    <message>
        <source>A text holds at most %1 bookmarks: remove one to add another.</source>
        <translation>一个文本最多有 %1 个书签：请先删除一个再添加。</translation>
    </message>
</context>
<context>
    <name>Boxes</name>
    <message>
        <source>Information</source>
        <translation>信息</translation>
    </message>
    <message>
        <source>&amp;Yes</source>
        <translation>是(&amp;Y)</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>确定(&amp;O)</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>The settings could not be saved. Exit without saving them?</source>
        <translation>无法保存设置。不保存就退出吗？</translation>
    </message>
    <message>
        <source>The text has more lines than the line limit allows. Open it without the line limit?</source>
        <translation>这个文本的行数超过了行数限制。要不受行数限制打开它吗？</translation>
    </message>
</context>
<context>
    <name>Caption</name>
    <message>
        <source>Viewing - %1   File Size: %2 bytes, sorted as %3 lines</source>
        <translation>正在查看 - %1   文件大小：%2 字节，排为 %3 行</translation>
    </message>
</context>
<context>
    <name>ChapterWindow</name>
    <message>
        <source>Chapters</source>
        <translation>章节</translation>
    </message>
    <message>
        <source>Filter by title</source>
        <translation>按标题筛选</translation>
    </message>
    <message>
        <source>Custom Pattern...</source>
        <translation>自定义规则...</translation>
    </message>
    <message>
        <source>Volume Pattern...</source>
        <translation>卷的规则...</translation>
    </message>
</context>
<context>
    <name>ChaptersRoom</name>
    <message>
        <source>Chapters...</source>
        <translation>章节...</translation>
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
        <translation>章号跳过：%1 在 %2 之后</translation>
    </message>
    <message>
        <source>The number repeats: %1 follows %2</source>
        <translation>章号重复：%1 在 %2 之后</translation>
    </message>
    <message>
        <source>More than 100,000 characters: a heading is probably missed</source>
        <translation>超过 100,000 字：可能漏了标题</translation>
    </message>
    <message>
        <source>Fewer than 50 characters: probably not a chapter</source>
        <translation>不到 50 字：可能不是一章</translation>
    </message>
    <message>
        <source>%1 (%2 chapters, %3 with oddities)</source>
        <translation>%1（%2 章，%3 处可疑）</translation>
    </message>
    <message>
        <source>No chapters found</source>
        <translation>没有找到章节</translation>
    </message>
    <message>
        <source>%1 chapters by the rule %2, %3 with oddities</source>
        <translation>按规则 %2 找到 %1 章，%3 处可疑</translation>
    </message>
    <message>
        <source>Custom Pattern</source>
        <translation>自定义规则</translation>
    </message>
    <message>
        <source>Regular expression for the heading lines (empty: automatic):</source>
        <translation>标题行的正则表达式（留空：自动）：</translation>
    </message>
    <message>
        <source>The pattern does not compile: %1 (at offset %2)</source>
        <translation>规则无法编译：%1（位置 %2）</translation>
    </message>
    <message>
        <source>A pattern is one line: it may not hold a line break.</source>
        <translation>规则只能是一行：不能含有换行。</translation>
    </message>
    <message>
        <source>The chapter pattern takes too long to match a line: a simpler one will do.</source>
        <translation>章节规则匹配一行用时过长：请换一个简单些的规则。</translation>
    </message>
    <message>
        <source>The rule %1 finds %2 headings: too many to be chapters</source>
        <translation>规则 %1 找到 %2 个标题：太多，不像是章节</translation>
    </message>
    <message>
        <source>Volume Pattern</source>
        <translation>卷的规则</translation>
    </message>
    <message>
        <source>Regular expression for the volume lines of the custom pattern (empty: none):</source>
        <translation>自定义规则中卷标题行的正则表达式（留空：不分卷）：</translation>
    </message>
</context>
<context>
    <name>Encoding</name>
    <message>
        <source>GB2312 (bytes as they are)</source>
        <translation>GB2312（字节原样）</translation>
    </message>
    <message>
        <source>Detect Automatically</source>
        <translation>自动检测</translation>
    </message>
</context>
<context>
    <name>FindRoom</name>
    <message>
        <source>Find...</source>
        <translation>查找...</translation>
    </message>
    <message>
        <source>Find Next</source>
        <translation>查找下一个</translation>
    </message>
    <message>
        <source>Find Previous</source>
        <translation>查找上一个</translation>
    </message>
    <message>
        <source>No text is shown</source>
        <translation>没有显示文本</translation>
    </message>
    <message>
        <source>Not found</source>
        <translation>找不到</translation>
    </message>
    <message>
        <source>A character of the query is not in GB2312</source>
        <translation>查找内容中有 GB2312 以外的字符</translation>
    </message>
    <message>
        <source>Continued from the top</source>
        <translation>已从顶部继续</translation>
    </message>
    <message>
        <source>Continued from the bottom</source>
        <translation>已从底部继续</translation>
    </message>
</context>
<context>
    <name>FindWindow</name>
    <message>
        <source>Match Case</source>
        <translation>区分大小写</translation>
    </message>
    <message>
        <source>Find</source>
        <translation>查找</translation>
    </message>
    <message>
        <source>Find Next</source>
        <translation>查找下一个</translation>
    </message>
    <message>
        <source>Find Previous</source>
        <translation>查找上一个</translation>
    </message>
    <message>
        <source>Find what:</source>
        <translation>查找内容：</translation>
    </message>
</context>
<context>
    <name>GoToLine</name>
    <message>
        <source>Go to Line</source>
        <translation>转到行</translation>
    </message>
    <message>
        <source>Line (1 to %1):</source>
        <translation>行号（1 至 %1）：</translation>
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
        <translation>文件夹</translation>
    </message>
    <message>
        <source>File</source>
        <translation>文件</translation>
    </message>
    <message>
        <source>Select a file</source>
        <translation>选择文件</translation>
    </message>
    <message>
        <source>GB File (*.gb)</source>
        <translation>GB 文件 (*.gb)</translation>
    </message>
    <message>
        <source>All Files (*)</source>
        <translation>所有文件 (*)</translation>
    </message>
    <message>
        <source>Text Files (*.txt)</source>
        <translation>文本文件 (*.txt)</translation>
    </message>
</context>
<context>
    <name>OpeningRoom</name>
    <message>
        <source>Encoding</source>
        <translation>编码</translation>
    </message>
    <message>
        <source>No Line Limit</source>
        <translation>不限行数</translation>
    </message>
    <message>
        <source>Show</source>
        <translation>显示</translation>
    </message>
    <message>
        <source>Keep</source>
        <translation>保持</translation>
    </message>
    <message>
        <source>This text looks like %1. Show it as %1?</source>
        <translation>这个文本看来是 %1。要按 %1 显示吗？</translation>
    </message>
    <message>
        <source>The file has changed since it was read: it is shown as it is now.</source>
        <translation>文件在读取后已被改动：现按其当前内容显示。</translation>
    </message>
</context>
<context>
    <name>PageActions</name>
    <message>
        <source>Go to Line...</source>
        <translation>转到行...</translation>
    </message>
    <message>
        <source>Select All</source>
        <translation>全选</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>复制</translation>
    </message>
</context>
<context>
    <name>PositionsRoom</name>
    <message>
        <source>Remember Position</source>
        <translation>记住位置</translation>
    </message>
    <message>
        <source>Open Recent</source>
        <translation>最近打开</translation>
    </message>
</context>
<context>
    <name>ReadAloudRoom</name>
    <message>
        <source>Read Aloud</source>
        <translation>朗读</translation>
    </message>
    <message>
        <source>Stop Reading</source>
        <translation>停止朗读</translation>
    </message>
    <message>
        <source>Reading Voice...</source>
        <translation>朗读语音...</translation>
    </message>
    <message>
        <source>Pause Reading</source>
        <translation>暂停朗读</translation>
    </message>
    <message>
        <source>Resume Reading</source>
        <translation>继续朗读</translation>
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
        <translation>缩小</translation>
    </message>
    <message>
        <source>Actual Size</source>
        <translation>实际大小</translation>
    </message>
    <message>
        <source>Full Screen</source>
        <translation>全屏</translation>
    </message>
    <message>
        <source>Auto Scroll</source>
        <translation>自动滚动</translation>
    </message>
</context>
<context>
    <name>RunTimeError</name>
    <message>
        <source>File not found</source>
        <translation>找不到文件</translation>
    </message>
    <message>
        <source>File access denied</source>
        <translation>拒绝访问文件</translation>
    </message>
    <message>
        <source>Read beyond end of file</source>
        <translation>读到文件末尾之外</translation>
    </message>
    <message>
        <source>List index out of bounds</source>
        <translation>列表索引越界</translation>
    </message>
    <message>
        <source>Division by zero</source>
        <translation>除数为零</translation>
    </message>
    <message>
        <source>Scrollbar property out of range</source>
        <translation>滚动条属性超出范围</translation>
    </message>
    <message>
        <source>Out of memory</source>
        <translation>内存不足</translation>
    </message>
    <message>
        <source>Unknown error</source>
        <translation>未知错误</translation>
    </message>
    <message>
        <source>Both font files: cclib.16 and cclibf.16 are not found in the current directory, Tessavue will be terminated. Please read Tessavue.txt.</source>
        <translation>在当前目录中找不到字库文件 cclib.16 和 cclibf.16，Tessavue 将结束。请阅读 Tessavue.txt。</translation>
    </message>
</context>
<context>
    <name>ScriptRoom</name>
    <message>
        <source>Script</source>
        <translation>简繁转换</translation>
    </message>
    <message>
        <source>Copy as Shown</source>
        <translation>按显示复制</translation>
    </message>
    <message>
        <source>As Written</source>
        <translation>原文</translation>
    </message>
    <message>
        <source>Simplified</source>
        <translation>简体</translation>
    </message>
    <message>
        <source>Traditional</source>
        <translation>繁体</translation>
    </message>
    <message>
        <source>Traditional (Taiwan)</source>
        <translation>繁体（台湾）</translation>
    </message>
    <message>
        <source>Traditional (Hong Kong)</source>
        <translation>繁体（香港）</translation>
    </message>
    <message>
        <source>Needs the glyph file %1</source>
        <translation>需要字形文件 %1</translation>
    </message>
</context>
<context>
    <name>SpeechService</name>
    <message>
        <source>speech-dispatcher is not running</source>
        <translation>speech-dispatcher 未运行</translation>
    </message>
    <message>
        <source>no Chinese voice</source>
        <translation>没有中文语音</translation>
    </message>
    <message>
        <source>Reading stopped: %1</source>
        <translation>朗读已停止：%1</translation>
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
        <translation>Tessavue 中文文件阅读器</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>版本</translation>
    </message>
    <message>
        <source>Free software, without warranty</source>
        <translation>自由软件，不提供任何担保</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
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
        <translation>页面设置</translation>
    </message>
    <message>
        <source>Number of Chinese chars per line:</source>
        <translation>每行汉字数：</translation>
    </message>
    <message>
        <source>Line gap ( pixels ):</source>
        <translation>行距（像素）：</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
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
        <translation>Tessavue：中文文件阅读器 － GB2312 文本，逐点绘制</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>文件(&amp;F)</translation>
    </message>
    <message>
        <source>&amp;Colour</source>
        <translation>颜色(&amp;C)</translation>
    </message>
    <message>
        <source>Fo&amp;nt</source>
        <translation>字库(&amp;N)</translation>
    </message>
    <message>
        <source>&amp;Open</source>
        <translation>打开(&amp;O)</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>退出(&amp;X)</translation>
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
        <translation>简体</translation>
    </message>
    <message>
        <source>Original</source>
        <translation>繁体</translation>
    </message>
    <message>
        <source>&amp;Page</source>
        <translation>页面(&amp;P)</translation>
    </message>
    <message>
        <source>About</source>
        <translation>关于</translation>
    </message>
    <message>
        <source>The file &quot;%1&quot; does not exist.</source>
        <translation>文件“%1”不存在。</translation>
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
        <translation>中文断行</translation>
    </message>
    <message>
        <source>Join Wrapped Lines</source>
        <translation>合并折行</translation>
    </message>
    <message>
        <source>Indent Paragraphs</source>
        <translation>段首缩进</translation>
    </message>
    <message>
        <source>Remove Blank Lines</source>
        <translation>删除空行</translation>
    </message>
    <message>
        <source>Fit Lines to Window</source>
        <translation>行宽适应窗口</translation>
    </message>
    <message>
        <source>Vertical Text</source>
        <translation>竖排文字</translation>
    </message>
    <message>
        <source>Type Size</source>
        <translation>字号</translation>
    </message>
    <message>
        <source>Needs the glyph file %1</source>
        <translation>需要字形文件 %1</translation>
    </message>
</context>
<context>
    <name>VoiceDialog</name>
    <message>
        <source>Reading Voice</source>
        <translation>朗读语音</translation>
    </message>
    <message>
        <source>Voice</source>
        <translation>语音</translation>
    </message>
    <message>
        <source>Rate</source>
        <translation>语速</translation>
    </message>
</context>
</TS>
