// The main frame of the program. Its bars, splitter and model tree come with the frame's
// own construction; here it holds the view, the document it works on, and the commands
// that start-up and the journal need.
#pragma once

#include <wx/frame.h>

class COrvaneDoc;
class COrvaneView;

class CMainFrame : public wxFrame
{
public:
    explicit CMainFrame(COrvaneDoc* document = nullptr);

    COrvaneView* GetVueActive() const { return vue; }
    COrvaneDoc* GetActiveDocument() const { return document; }

    // Command 32927: journals 119 and runs the validation bench to its end.
    void OnAutoTests();
    // Command 32928: journals 132 and converts "sendlog.txt" into "convertedFile.txt".
    void OnConvertSendLog();

    static constexpr int ID_AUTOTESTS = 32927;
    static constexpr int ID_CONVERT_SEND_LOG = 32928;

private:
    COrvaneView* vue = nullptr;     // owned by the frame's window tree
    COrvaneDoc* document = nullptr; // owned by the application
};
