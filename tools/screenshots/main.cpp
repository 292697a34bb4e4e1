// Starts the real main window and writes one PNG per named state into a folder.
//
//   zemra_screenshots OUT_DIR [STATE...]
//
// The window runs on converter ports of its own (ZEMRA_PROGRAM_PORT and ZEMRA_CONVERTER_PORT,
// or the driver's pair when unset; tools/privateports), never on the user's 7755/7756: the
// project it opens is never announced to a converter of the user's program.
// The master connection is taken from ZEMRA_MASTER_* in the environment when present. Each
// state runs a QML script in the root window's scope, waits for the window to settle and grabs
// every visible top-level window: the main window as NAME.png, any other (a dialog) as
// NAME-dialog.png. A reset script then returns the window to its start.
#include "masterdb/zemramasterdb.h"
#include "platform/appdir.h"
#include "shell/startup.h"

#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QQmlExpression>
#include <QQuickWindow>
#include <QUrl>

#include <algorithm>
#include <cstdio>

namespace {

struct State
{
    const char *name;
    const char *apply;
    const char *reset;
};

// The states, in the order they are taken.
// The words of a converter run refused while another program runs one.
#define SHOT_REFUSAL                                                                                         \
    "Another program on this machine is running a converter (UDP port 7755). Wait until its import or "      \
    "export ends, or close its import or export window, then try again."
// Opens the demo project first unless a project is open already.
#define SHOT_OPEN_PROJECT                                                                                    \
    "if (prjFilePath === '') { projectFlows.openProject(shotProject); allegroSettings.close(); } "

// Logs in as a demo user without the login page (which makes the login's working copy), after
// logging out whoever is logged in; the login's message is closed.
#define SHOT_LOGIN(user, password)                                                                           \
    "if (userName !== '" user "') { if (userName !== '') { projectFlows.requestLogout(); "                   \
    "projectFlows.promptDiscard(); closeAlertMsgDialog.close() } dfmenu.loginPage.doLogin('" user            \
    "', '" password "'); dfmenu.loginPage.msgDialog.close() } "

const State states[] = {
    {"main-window", "", ""},
    {"menu-file", "dfmenu.menuAt(0).open()", "dfmenu.menuAt(0).close()"},
    {"menu-file-new", "dfmenu.menuAt(0).open(); dfmenu.menuAt(0).menuAt(0).open()",
     "dfmenu.menuAt(0).menuAt(0).close(); dfmenu.menuAt(0).close()"},
    {"menu-file-import", "sigEnabled(); dfmenu.menuAt(0).open(); dfmenu.importmenu.open()",
     "dfmenu.importmenu.close(); dfmenu.menuAt(0).close()"},
    {"menu-view", "dfmenu.menuAt(1).open(); dfmenu.menuAt(1).menuAt(1).open()",
     "dfmenu.menuAt(1).menuAt(1).close(); dfmenu.menuAt(1).close()"},
    {"menu-tools", "dfmenu.menuAt(2).open()", "dfmenu.menuAt(2).close()"},
    {"menu-repository", "dfmenu.menuAt(3).open()", "dfmenu.menuAt(3).close()"},
    {"menu-help", "dfmenu.menuAt(4).open()", "dfmenu.menuAt(4).close()"},
    {"menu-master", "dfmenu.menuAt(5).open()", "dfmenu.menuAt(5).close()"},
    {"padstack-menu-edit", "showPSMenu(); psmenu.menuAt(1).open()", "psmenu.menuAt(1).close(); showDFMenu()"},
    {"padstack-menu-file", "showPSMenu(); psmenu.menuAt(0).open()", "psmenu.menuAt(0).close(); showDFMenu()"},
    {"shape-menu-view", "showBar(shmenu); shmenu.menuAt(2).open()", "shmenu.menuAt(2).close(); showDFMenu()"},
    {"shape-menu-file", "showBar(shmenu); shmenu.menuAt(0).open()", "shmenu.menuAt(0).close(); showDFMenu()"},
    // The footprint bar's titles of menus that do nothing as a whole are off.
    {"footprint-menu-view", "showBar(fpmenu); fpmenu.menuAt(2).open()",
     "fpmenu.menuAt(2).close(); showDFMenu()"},
    {"footprint-menu-edit", "showBar(fpmenu); fpmenu.menuAt(1).open()",
     "fpmenu.menuAt(1).close(); showDFMenu()"},
    {"allegro-settings",
     "allegroSettings.pathField.text = 'C:/Cadence/SPB_17.4/tools/bin/allegro.exe'; "
     "allegroSettings.open()",
     "allegroSettings.close()"},
    {"login-page", "dfmenu.loginPage.open()", "dfmenu.loginPage.close()"},
    {"logged-in", "userName = 'librarian'; appendLogAreaMessage('Login Successful')", "userName = ''"},
    {"busy-overlay", "mainProcessInd.text = 'Uploading...'; mainProcessInd.visible = true",
     "mainProcessInd.visible = false; mainProcessInd.text = ''"},
    // The project explorer over a project of a few hundred footprints (shotProject), expanded,
    // with a footprint chosen; then its context menu.
    {"explorer-project",
     "projectFlows.openProject(shotProject); allegroSettings.close(); "
     "peldr.item.treeView.choose(4)",
     ""},
    {"explorer-menu", "peldr.item.treeView.openMenu(4, 160, 110)", "peldr.item.treeView.closeMenu()"},
    {"new-project-page", "newProjectDialog.open()", "newProjectDialog.close()"},
    {"connection-page", "dfmenu.masterPage.open()", "dfmenu.masterPage.close()"},
    {"close-prompt", "getClosePermission()", "closeAlertMsgDialog.close()"},
    // Save As of the open project: its folder, its name in the file name field.
    {"save-as-dialog", SHOT_OPEN_PROJECT "closeType = 'Save'; showSaveFileDialog()",
     "prjSaveFileDialog.close()"},
    // The Logs pane after a batch's lines, three of them chosen.
    {"logs-lines",
     "for (var i = 0; i < 400; ++i) appendLogAreaMessage('RES_' + i + '_0402 - Imported Successfully.'); "
     "Qt.callLater(function () { logarea.select(396, 398) })",
     "logarea.clearSelection()"},
    // The import wizard's Browse: the file dialog opens above the wizard.
    {"import-browse", "showImportWindow(1); importwindow.browse()",
     "importwindow.fileDialog.close(); importwindow.close()"},
    // Four panes in a narrowed right area: the tab bar scrolls, the current tab stays whole.
    {"right-four-panes", "showPADLib(); showSHLib(); rightArea.panelSize = 300",
     "showSHLib(); showPADLib(); rightArea.panelSize = Screen.width * 0.2"},
    // The same tab bar scrolled back a little: the tab partly in view at its start offers no
    // close button, the tabs wholly in view do.
    {"right-panes-scrolled",
     "showPADLib(); showSHLib(); rightArea.panelSize = 300; "
     "for (var i = 0; i < 4; ++i) rightArea.tabBar.scrollPrevious()",
     "showSHLib(); showPADLib(); rightArea.panelSize = Screen.width * 0.2"},
    // File > Open's dialog in the folder of the program, where the template and the demo lie.
    {"open-file-dialog", "prjFiledialog.folder = programFolder; showOpenFileDialog()",
     "prjFiledialog.close()"},
    // A message of the window's one message helper: an upload's result.
    {"upload-message",
     "showMessage(msgDialogMain, 'Upload Footprint', 'RES_0402 - Footprint is Uploaded.', 'green', "
     "StandardIcon.Information)",
     "msgDialogMain.close()"},
    // File > Upload refused: the master could not be reached, named with its host and port.
    {"upload-refused-unreachable",
     "showMessage(dfmenu.menuMsgDialog, 'Zemra Upload', ZemraUtil.connectionRefusal('Upload', 'Please check "
     "Manage Connection', {reason: 'The master database at 127.0.0.1:3306 could not be reached.'}).text, "
     "'red', StandardIcon.Warning)",
     "dfmenu.menuMsgDialog.close()"},
    // A batch verdict naming items whose names hold markup and entities: shown as typed.
    {"verdict-names-as-typed",
     "var v = ZemraUtil.batchVerdict('Updated Successfully.', 'Updated Failed.', ['<i>R1 (2)', 'A&amp;B "
     "(1)'], "
     "['x > y (3)'], []); showMessage(msgDialogMain, 'Library Review', v.text, v.colour, "
     "StandardIcon.Critical)",
     "msgDialogMain.close()"},
    // A sync verdict with each failed row's reason, and a busy master named once.
    {"sync-verdict-reasons",
     "var v = ZemraUtil.batchVerdict('Synced Successfully...', 'Synced Failed.', ['RES_0402', 'DIP_14'], [], "
     "['RES_0402: Revision 2 of RES_0402 is no longer the active one: the master\\'s active revision is 3.', "
     "'DIP_14: Revision 4 of TH_C160D100 is in the project already, as TH_C160D100_1.', "
     "'The master database at 127.0.0.1:3306 is busy: it did not answer within 3 s. Try again later.']); "
     "showMessage(msgDialogMain, 'Sync Library', v.text, v.colour, StandardIcon.Critical)",
     "msgDialogMain.close()"},
    // A footprint download whose padstack and pad arrived under names of their own: the words
    // name them.
    {"download-local-names",
     "showMessage(msgDialogMain, 'Footprint Download', ZemraUtil.plainText('DIP_14 Downloaded: padstack "
     "TH_C160D100 as TH_C160D100_1, pad C1 as C1_1.'), '', StandardIcon.Information)",
     "msgDialogMain.close()"},
    // A review batch with a late decision on a revision another reviewer carried onto the current
    // line meanwhile: the verdict says what became of it.
    {"review-late-decision",
     "var v = ZemraUtil.batchVerdict('Updated Successfully.', 'Updated Failed.', ['RES_0402 (2)'], "
     "[], ['RES_0402 revision 2 was approved by another reviewer meanwhile, as revision 4.']); "
     "showMessage(msgDialogMain, 'Library Review', v.text, v.colour, StandardIcon.Critical)",
     "msgDialogMain.close()"},
    // A review batch that approved several revisions and rejected one, where one approval was
    // refused for good and the search hid two marked decisions: the verdict names what was done as
    // plainly as what failed, in orange, and the two kept.
    {"review-mixed-verdict",
     "var v = ZemraUtil.batchVerdict('Updated Successfully.', 'Updated Failed.', ['FQ_0402 (1)'], [], "
     "['FQ_0402 (1): FQ_0402 revision 1 stands on FQ_PS revision 1, which was rejected: it cannot be "
     "approved.'], [{label: 'Approved', names: ['SOT23_3 (4)', 'CAP_0402 (2)', 'CAP_0603 (1)', 'CAP_0805 "
     "(3)', "
     "'CAP_1206 (2)', 'RES_0402 (5)', 'RES_0603 (2)', 'RES_0805 (1)', 'DIP_14 (2)', 'QFN_32_5X5 (1)']}, "
     "{label: 'Rejected', names: ['SOIC_16 (2)']}], 'Updated in part.'); showMessage(msgDialogMain, "
     "'Library Review', v.text + ZemraUtil.hiddenMarksLine(['SOIC_8 (2)', 'SOT23_5 (2)']), v.colour, v.icon)",
     "msgDialogMain.close()"},
    // A library pane's download of a revision the master has moved past.
    {"download-no-longer-active",
     "showMessage(msgDialogMain, 'Footprint Download', 'RES_0402<font color=\\'red\\'> - Download "
     "Failed.<br>Revision 1 of RES_0402 is no longer the active one: the master\\'s active revision is "
     "2.</font>', '', StandardIcon.Critical)",
     "msgDialogMain.close()"},
    // The padstack editor: the New Drawing dialog, a demo padstack opened as the tree opens it
    // with a pad chosen from the list, a through-hole one on its hole page, its layer table with
    // the inner-layer override and the row menu, the completeness message; the other two panes.
    {"padstack-new-drawing", "showPSMenu(); psmenu.newPadstackdlg.open()",
     "psmenu.newPadstackdlg.close(); showDFMenu()"},
    // The same from the default bar's File > New > Padstack Editor (the entry's own action).
    {"padstack-new-drawing-default-bar", "showDFMenu(); dfmenu.entries[0].items[0].items[1].action()",
     "psmenu.newPadstackdlg.close(); showDFMenu()"},
    {"padstack-demo-opened",
     SHOT_OPEN_PROJECT "zemraDB.getPadstackEditorData(zemraDB.getPdsRegId('SMD_R090X095'), 'SMD_R090X095'); "
                       "pseditorwidget.contentItem.padPage.loadPad('R0.90x0.95', 1)",
     ""},
    // The toolbar's New Project while the padstack editor's bar shows.
    {"new-project-under-editor-bar", "newProjectDialog.open()", "newProjectDialog.close()"},
    {"padstack-hole-page",
     SHOT_OPEN_PROJECT "zemraDB.getPadstackEditorData(zemraDB.getPdsRegId('TH_C160D100'), 'TH_C160D100'); "
                       "pseditorwidget.contentItem.next(); "
                       "pseditorwidget.contentItem.stack.currentItem.holeType.currentIndex = 1; "
                       "pseditorwidget.contentItem.stack.currentItem.diameterField.text = '1'; "
                       "pseditorwidget.contentItem.stack.currentItem.tolerancePlusField.text = '0.05'; "
                       "pseditorwidget.contentItem.stack.currentItem.toleranceMinusField.text = '0.05'; "
                       "pseditorwidget.contentItem.stack.currentItem.drillCharField.text = 'A'; "
                       "pseditorwidget.contentItem.stack.currentItem.drillCharSizeField.text = '0.5'",
     "pseditorwidget.contentItem.previous()"},
    // The hole page (the editor's tallest) in a window as small as the screen: the bottom bar
    // shows whole.
    {"padstack-hole-page-window",
     SHOT_OPEN_PROJECT "showNormal(); x = 0; y = 0; width = Screen.desktopAvailableWidth; "
                       "height = Screen.desktopAvailableHeight; "
                       "zemraDB.getPadstackEditorData(zemraDB.getPdsRegId('TH_S160D100'), 'TH_S160D100'); "
                       "pseditorwidget.contentItem.next(); "
                       "pseditorwidget.contentItem.stack.currentItem.holeType.currentIndex = 3",
     "pseditorwidget.contentItem.previous(); showMaximized()"},
    {"padstack-layer-menu",
     SHOT_OPEN_PROJECT "zemraDB.getPadstackEditorData(zemraDB.getPdsRegId('TH_C160D100'), 'TH_C160D100'); "
                       "pseditorwidget.contentItem.padPage.layerTable.overrideCheck.checked = true; "
                       "pseditorwidget.contentItem.padPage.layerTable.clickRow(1, false); "
                       "pseditorwidget.contentItem.padPage.layerTable.contextMenu.popup("
                       "pseditorwidget.contentItem.padPage.layerTable, 330, 40)",
     "pseditorwidget.contentItem.padPage.layerTable.contextMenu.close()"},
    {"padstack-completeness", "pseditorwidget.contentItem.finish()",
     "pseditorwidget.contentItem.msgDialog.close()"},
    // A demo padstack with a pad assigned and not finished, closed by its tab: the question
    // before its changes go; Discard then closes it.
    {"padstack-close-prompt",
     SHOT_OPEN_PROJECT "zemraDB.getPadstackEditorData(zemraDB.getPdsRegId('SMD_R090X095'), 'SMD_R090X095'); "
                       "var shown = padstackEditorOf(zemraDB.getPdsRegId('SMD_R090X095')); "
                       "shown.contentItem.padPage.layerTable.clickRow(2, false); "
                       "shown.contentItem.padPage.layerTable.sendPadName('R0.90x0.95'); shown.close()",
     "editorPrompt.dialog.click(StandardButton.Discard)"},
    {"footprint-editor", "showFPMenu()", ""},
    {"shape-editor", "showSHMenu()", ""},
    // The import wizard with the names a converter listed, then a find and a move, then the
    // layer page with its rows.
    {"import-wizard",
     "showImportWindow(1); setFromTo('Mentor Xpedition', 'Zemra'); "
     "importwindow.pathField.text = '/home/librarian/libraries/Jumper Parts.pcb'; "
     "['SOIC-8_3.9x4.9mm_P1.27mm', 'R_0603_1608Metric', 'C_0402_1005Metric', 'SOIC-14_3.9x8.7mm_P1.27mm', "
     "'QFN-16-1EP_3x3mm_P0.5mm', 'SOT-23', 'TSSOP-20_4.4x6.5mm_P0.65mm', 'DIP-8_W7.62mm', "
     "'R_0805_2012Metric', 'LED_0603_1608Metric'].forEach(n => importwindow.page1.append(n)); "
     "importwindow.page1.sortAndAppend()",
     ""},
    {"import-selection",
     "importwindow.page1.find('left', 'SOIC*'); importwindow.page1.moveRight(); "
     "importwindow.page1.find('left', 'R_0*')",
     ""},
    {"import-layers",
     "importwindow.pressNext(); [['TOP', 'Top_Layer'], ['BOTTOM', 'Bottom_Layer'], ['SST', "
     "'Silkscreen_Top'], "
     "['SMT', 'Soldermask_Top'], ['PMT', 'Pastemask_Top'], ['ASSY_TOP', 'Assembly_Top']]"
     ".forEach(p => importwindow.page2.setFpLayerName(p[0], p[1])); importwindow.btnFinish.enabled = true",
     "importwindow.close()"},
    // A failed conversion: the wizard back on an empty page 1, the reason above the buttons and
    // the file field asking for a file.
    {"import-failed",
     "showImportWindow(1); setFromTo('Mentor Xpedition', 'Zemra'); "
     "importwindow.endFailedRun('Cannot open /home/librarian/libraries/Connectors and Headers.zsl: "
     "the file is in use by another program, which holds it open for writing.')",
     "importwindow.close()"},
    // A run refused while another program runs a converter: the refusal's words in full.
    {"import-refused",
     "showImportWindow(1); setFromTo('Mentor Xpedition', 'Zemra'); "
     "importwindow.endFailedRun('" SHOT_REFUSAL "', true)",
     "importwindow.close()"},
    // The import from another project file: both pages filled, then a batch in work.
    {"project-import-idle",
     "showZemraImportWindow(12); zemraImportWindow.pathField.text = '/home/librarian/projects/Shared "
     "Parts.zem'; "
     "['DIP-8', 'SOIC-8', 'SOT-23', 'R_0603', 'C_0402', 'QFN-16', 'TSSOP-20', 'BGA-64']"
     ".forEach(n => zemraImportWindow.loadZemraFpName(n)); zemraImportWindow.loadZemraFpName('Completed'); "
     "['PS_SMD_R60x100', 'PS_TH_D80H40', 'PS_SMD_C50x50'].forEach(n => "
     "zemraImportWindow.loadZemraPdsName(n)); "
     "zemraImportWindow.loadZemraPdsName('Completed'); zemraImportWindow.fpPage.find('left', 'SO*'); "
     "zemraImportWindow.fpPage.moveRight(); zemraImportWindow.fpPage.find('left', 'BGA-64')",
     ""},
    // A batch in work on a large library: the indicator over the chosen list, the progress on
    // its own line under the lists.
    {"project-import-progress",
     "zemraImportWindow.fpPage.moveRight(); zemraImportWindow.fpPage.rightBusyText = ''; "
     "zemraImportWindow.progressText = 'Importing 2 of 1431: SOIC-8_3.9x4.9mm_P1.27mm'; "
     "zemraImportWindow.fpPage.processIndRight.visible = true; zemraImportWindow.btnBrowse.enabled = false; "
     "zemraImportWindow.btnCancel.enabled = false; zemraImportWindow.btnImport.enabled = false",
     "zemraImportWindow.fpPage.rightBusyText = 'Loading...'; zemraImportWindow.progressText = ''; "
     "zemraImportWindow.close()"},
    // The project import before a file is chosen: the file field says what to choose.
    {"project-import-empty", "showZemraImportWindow(12)", "zemraImportWindow.close()"},
    // The export dialog with the project's names and two chosen.
    {"export-names",
     "showExportWindow(1); ['DIP-8', 'SOIC-8', 'SOT-23', 'R_0603', 'C_0402', 'QFN-16', 'TSSOP-20']"
     ".forEach(n => exportwindow.page1.append(n)); exportwindow.page1.sortAndAppend(); "
     "exportwindow.page1.find('left', 'S*'); exportwindow.page1.moveRight(); "
     "exportwindow.controlButtenStatus(7, 'getfp')",
     "exportwindow.close()"},
    // An export whose converter named nothing: the reason beside Get Footprints.
    {"export-no-names",
     "showExportWindow(2); exportwindow.endRun('No footprint names came from the converter.')",
     "exportwindow.close()"},
    // An export refused while another program runs a converter: the refusal beside Get Footprints.
    {"export-refused", "showExportWindow(2); exportwindow.endRun('" SHOT_REFUSAL "', false, false)",
     "exportwindow.close()"},
    // The library: the upload dialog with candidates (two chosen), each master pane with rows
    // and its menu, the upload status, the sync with each status, the review with an approved
    // and a rejected row.
    {"upload-dialog",
     SHOT_OPEN_PROJECT
     "showUploadWindow(1); uploadwindow.page1.toggle('left', 1); uploadwindow.page1.toggle('left', 4); "
     "uploadwindow.page1.moveRight()",
     "uploadwindow.close()"},
    {"upload-dialog-checked",
     SHOT_OPEN_PROJECT "showUploadWindow(1); uploadwindow.page1.toggle('left', 1); "
                       "uploadwindow.page1.toggle('left', 4)",
     "uploadwindow.close()"},
    // The upload dialog after a batch a busy master ended: the verdict tells what went up, what
    // the master held already and what was left; the dialog stays with those left chosen.
    {"upload-busy-kept",
     SHOT_OPEN_PROJECT
     "showUploadWindow(1); var at = n => uploadwindow.page1.master.filter(e => e.name === n)[0]; "
     "uploadwindow.finish([{item: at('DIP_8'), code: -5}, {item: at('SOIC_8'), code: 1}], [{item: "
     "Object.assign({reason: 'The master database at 127.0.0.1:3306 is busy with another user\\'s change: "
     "waited 8 s. Try again later.', unreachable: true, busy: true}, at('RES_0402')), code: 0}], "
     "[at('RES_0603'), at('RES_0805')])",
     "uploadwindow.msgBox.close(); uploadwindow.close()"},
    {"library-footprint-pane",
     SHOT_LOGIN("engineer", "Eng@2023") "rightArea.currentIndex = 0; fpLibLoader.item.openMenu(1)",
     "fpLibLoader.item.closeMenu()"},
    {"library-padstack-pane",
     SHOT_LOGIN("engineer", "Eng@2023") "rightArea.currentIndex = 1; psLibLoader.item.openMenu(0)",
     "psLibLoader.item.closeMenu()"},
    {"library-pad-pane", SHOT_LOGIN("engineer", "Eng@2023") "showPADLib(); padlib.contentItem.openMenu(2)",
     "padlib.contentItem.closeMenu(); showPADLib()"},
    {"upload-status", SHOT_LOGIN("engineer", "Eng@2023") "uplodStatusWindow.visible = true",
     "uplodStatusWindow.visible = false"},
    {"upload-status-padstacks",
     SHOT_LOGIN("engineer",
                "Eng@2023") "uplodStatusWindow.visible = true; uplodStatusWindow.contentItem.showPage(1)",
     "uplodStatusWindow.visible = false"},
    {"sync",
     SHOT_LOGIN("engineer", "Eng@2023") "projectFlows.openProject(shotProject); allegroSettings.close(); "
                                        "syncWindow.visible = true",
     "syncWindow.visible = false"},
    {"review",
     SHOT_LOGIN("librarian", "Lib@2023") "reviewWindow.visible = true; reviewWindow.fpPage.choose(0); "
                                         "reviewWindow.fpPage.approve(); reviewWindow.fpPage.choose(1); "
                                         "reviewWindow.fpPage.reject(); reviewWindow.fpPage.choose(2)",
     "reviewWindow.visible = false"},
    // The review with two decisions marked and a search that hides them: the line beside Ok says so.
    {"review-hidden-marks",
     SHOT_LOGIN("librarian",
                "Lib@2023") "reviewWindow.visible = true; reviewWindow.fpPage.choose(0); "
                            "reviewWindow.fpPage.approve(); reviewWindow.fpPage.choose(1); "
                            "reviewWindow.fpPage.reject(); reviewWindow.fpPage.table.searchField.text "
                            "= reviewWindow.fpPage.table.value(2, 'Footprint')",
     "reviewWindow.fpPage.table.searchField.text = ''; reviewWindow.visible = false"},
    // Last: the master is out of reach (a port nothing listens on) when the pane loads again.
    {"library-footprint-pane-unreachable",
     SHOT_LOGIN("engineer",
                "Eng@2023") "rightArea.currentIndex = 0; zemraMDB.setConnectionStrings('127.0.0.1', "
                            "1, 'nobody', 'none'); fpLibLoader.item.reload()",
     ""},
};

void settle(int ms)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

bool run(Startup::Program &program, const char *script)
{
    if (!*script)
        return true;
    QQmlExpression expression(QQmlEngine::contextForObject(program.root()), program.root(),
                              QString::fromUtf8(script));
    expression.evaluate();
    if (expression.hasError()) {
        std::fprintf(stderr, "script failed: %s: %s\n", script, qPrintable(expression.error().toString()));
        return false;
    }
    return true;
}

bool grab(const QString &dir, const QString &name, QQuickWindow *main)
{
    bool ok = true;
    int dialogs = 0;
    for (QWindow *window : QGuiApplication::topLevelWindows()) {
        auto *quick = qobject_cast<QQuickWindow *>(window);
        if (!quick || !quick->isVisible())
            continue;
        QString file = name;
        if (quick != main)
            file += dialogs++ ? QStringLiteral("-dialog%1").arg(dialogs) : QStringLiteral("-dialog");
        const QString path = QDir(dir).filePath(file + QStringLiteral(".png"));
        const QImage image = quick->grabWindow();
        if (image.isNull() || !image.save(path)) {
            std::fprintf(stderr, "could not write %s\n", qPrintable(path));
            ok = false;
        } else {
            std::printf("%s (%dx%d)\n", qPrintable(path), image.width(), image.height());
        }
    }
    return ok;
}

} // namespace

int main(int argc, char **argv)
{
    Startup::registerTypes();
    QCoreApplication::setAttribute(Qt::AA_EnableHighDpiScaling);
    QGuiApplication app(argc, argv);
    Startup::initResources();
    Startup::registerDockModule();
    if (argc < 2) {
        std::fprintf(stderr,
                     "usage: %s OUT_DIR [STATE...]\n"
                     "  The window runs on converter ports of its own (ZEMRA_PROGRAM_PORT and\n"
                     "  ZEMRA_CONVERTER_PORT, or this tool's pair when unset), never 7755/7756.\n",
                     argv[0]);
        return 2;
    }
    const QString outDir = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(outDir);
    QStringList wanted;
    for (int i = 2; i < argc; ++i)
        wanted << QString::fromLocal8Bit(argv[i]);
    // A state name that is not in the table is a typing error, not an empty success.
    for (const QString &name : qAsConst(wanted)) {
        const bool known = std::any_of(std::begin(states), std::end(states),
                                       [&](const State &state) { return name == QLatin1String(state.name); });
        if (!known) {
            std::fprintf(stderr, "unknown state: %s\n", qPrintable(name));
            return 2;
        }
    }

    // The program's folder for this run (tools/screenshots.sh makes it): the login's working project
    // goes there, not into the build.
    const QString appDir = qEnvironmentVariable("ZEMRA_SHOT_APPDIR");
    if (!appDir.isEmpty())
        Platform::setApplicationDirOverride(appDir);

    Startup::Program program;
    if (!program.start())
        return 1;
    auto *window = qobject_cast<QQuickWindow *>(program.root());
    if (!window)
        return 1;

    const QByteArray host = qgetenv("ZEMRA_MASTER_HOST");
    if (!host.isEmpty())
        program.masterDb()->setConnectionStrings(QString::fromUtf8(host),
                                                 qEnvironmentVariableIntValue("ZEMRA_MASTER_PORT"),
                                                 QString::fromUtf8(qgetenv("ZEMRA_MASTER_USER")),
                                                 QString::fromUtf8(qgetenv("ZEMRA_MASTER_PASSWORD")));

    // The project the explorer's states open (tools/screenshots.sh makes it).
    program.engine()->rootContext()->setContextProperty(
        QStringLiteral("shotProject"),
        QUrl::fromLocalFile(qEnvironmentVariable("ZEMRA_SHOT_PROJECT")).toString());

    program.engine()->rootContext()->setContextProperty(QStringLiteral("programFolder"),
                                                        QUrl::fromLocalFile(Platform::applicationDirPath()));

    settle(1500);
    bool ok = true;
    for (const State &state : states) {
        const QString name = QString::fromLatin1(state.name);
        if (!wanted.isEmpty() && !wanted.contains(name))
            continue;
        ok = run(program, state.apply) && ok;
        settle(700);
        ok = grab(outDir, name, window) && ok;
        ok = run(program, state.reset) && ok;
        settle(300);
    }
    return ok ? 0 : 1;
}
