/*
 * Installs the framework's file prompt, print prompt and print preview. The file prompt builds a
 * filter from one document template, or from all of the application's templates, and runs a file
 * dialog. The print prompt runs a print dialog unless the print is direct. It then copies the page
 * range, paper, margins and output path into the print info and makes the printer DC. For a queue
 * it also sets a callback that sends the spool file after printing.
 */
#include "platform/cdlg/CommonDialogPrompts.h"

#include <memory>

#include "platform/cdlg/CFileDialog.h"
#include "platform/cdlg/CPreviewView.h"
#include "platform/cdlg/CPrintDialog.h"
#include "platform/win/CDocTemplate.h"
#include "platform/win/CPrintInfo.h"
#include "platform/win/CWinApp.h"
#include "platform/win/MessageBoxes.h"

namespace {
// "Layout Files (*.cvn)|*.cvn|" for a template that names its type and extension.
CString TemplateFilter(CDocTemplate* docTemplate, CString* defaultExt) {
    // A missing or empty type name or extension gives an empty string, so such a template adds
    // nothing to the filter.
    CString name, extension;
    if (!docTemplate || !docTemplate->GetDocString(name, CDocTemplate::filterName) ||
        !docTemplate->GetDocString(extension, CDocTemplate::filterExt) || name.IsEmpty() ||
        extension.IsEmpty())
        return CString();
    // Only the first template that names an extension sets the default; the leading dot is
    // trimmed, so ".cvn" becomes "cvn".
    if (defaultExt && defaultExt->IsEmpty())
        *defaultExt = CString(extension).TrimLeft(".");
    return name + "|*" + extension + "|";
}

BOOL PromptFileName(CString& fileName, BOOL open, CDocTemplate* docTemplate) {
    CString defaultExt;
    CString filter;
    if (docTemplate) {
        filter = TemplateFilter(docTemplate, &defaultExt);
    } else if (CWinApp* app = AfxGetApp()) {
        for (CDocTemplate* each : app->Templates()) filter += TemplateFilter(each, &defaultExt);
    }
    // The doubled bar ends the filter list.
    filter += "All Files (*.*)|*.*||";
    const DWORD flags = OFN_HIDEREADONLY | (open ? OFN_FILEMUSTEXIST : OFN_OVERWRITEPROMPT);
    // An empty default extension is passed as null, so no extension is appended to typed names.
    CFileDialog dialog(open, defaultExt.IsEmpty() ? nullptr : defaultExt.c_str(), fileName, flags, filter,
                       AfxGetMainWnd());
    if (dialog.DoModal() != IDOK)
        return FALSE;
    fileName = dialog.GetPathName();
    return TRUE;
}

BOOL PromptPrinter(CPrintInfo& info) {
    // Shared so that info.m_pPD and the after-printing callback keep the dialog alive after this
    // returns.
    auto dialog = std::make_shared<CPrintDialog>(FALSE, PD_ALLPAGES | PD_USEDEVMODECOPIES | PD_NOSELECTION,
                                                 AfxGetMainWnd());
    // The page numbers are narrowed to the WORD fields of PRINTDLG.
    dialog->m_pd.nMinPage = static_cast<WORD>(info.GetMinPage());
    dialog->m_pd.nMaxPage = static_cast<WORD>(info.GetMaxPage());
    dialog->m_pd.nFromPage = static_cast<WORD>(info.GetFromPage());
    dialog->m_pd.nToPage = static_cast<WORD>(info.GetToPage());
    dialog->m_strOutputFile = info.m_strOutput;
    if (!info.m_strPrinterName.IsEmpty())
        dialog->UsePrinter(info.m_strPrinterName);
    // A direct print goes to the session's printer, paper and margins as a confirmed dialog would.
    if (!info.m_bDirect && dialog->DoModal() != IDOK)
        return FALSE;
    // Only an explicit range changes the info; "all pages" keeps the range the info already had.
    if (dialog->PrintRange())
        info.SetPageRange(static_cast<UINT>(dialog->GetFromPage()), static_cast<UINT>(dialog->GetToPage()));
    const CSize paper = dialog->PaperSize();
    info.m_nPaperWidth = paper.cx;
    info.m_nPaperHeight = paper.cy;
    info.m_rectMargins = dialog->Margins();
    info.m_strOutput = dialog->GetOutputPath();
    info.m_pPD = dialog;
    // The margins just read are passed on, so they are not asked for a second time.
    info.m_pPrinterDC = dialog->CreatePrinterDC(info.m_rectMargins);
    // A file written directly needs nothing more; only a queue's spool file must be handed over
    // once the document is written.
    if (dialog->PrintsToQueue()) {
        info.m_afterPrinting = [dialog](const CString&) {
            if (!dialog->SendToPrinter())
                AfxMessageBox(
                    "The document could not be sent to the printer \"" + dialog->GetDeviceName() + "\".",
                    MB_OK | MB_ICONEXCLAMATION);
        };
    }
    return TRUE;
}
}  // namespace

void AfxInstallCommonDialogs() {
    AfxSetFilePrompt(PromptFileName);
    AfxSetPrintPrompt(PromptPrinter);
    AfxSetPrintPreview([](CView* view) { CPreviewView::Start(view); });
}
