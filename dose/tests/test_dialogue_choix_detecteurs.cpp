// The detector choice on a (virtual) display: its lines, the selection given on entry, Select
// all, Deselect all, OK and Cancel, driven inside its modal loop.
#include "app/tests/EnvironnementTest.h"
#include "app/tests/SurModal.h"
#include "controls/tests/ActionsControles.h"
#include "controls/tests/BoucleEvenements.h"

#include <functional>

#include <wx/checklst.h>

#include "sector_analysis/ui/CChoixDetecteursDlg.h"
#include "platform/Interface.h"

namespace {

const std::vector<std::string> kNoms{"A", "B", "C"};

std::vector<unsigned> Coches(CChoixDetecteursMatriceDlg& d) {
    std::vector<unsigned> c;
    for (unsigned i = 0; i < d.Liste()->GetCount(); ++i)
        if (d.Liste()->IsChecked(i)) c.push_back(i);
    return c;
}

}  // namespace

class DialogueChoixDetecteurs : public EnvironnementShell {
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(DemarrerWxPourTests()); }
    static void TearDownTestSuite() { ArreterWxPourTests(); }

    // Shows the dialog on the entry selection, runs the steps in its loop; answers the selection
    // read afterwards.
    std::vector<int32_t> Choisir(const std::vector<int32_t>& entree,
                                 const std::function<void(CChoixDetecteursMatriceDlg&)>& etapes) {
        CChoixDetecteursMatriceDlg d(nullptr, kNoms, entree);
        // Set up before ShowModal, which does not return until the dialog ends. The steps
        // therefore run inside the modal loop, and each list of steps must finish with OK or
        // Cancel to leave it.
        SurModal s(CChoixDetecteursMatriceDlg::IDD,
                   [&](wxDialog& w) { etapes(static_cast<CChoixDetecteursMatriceDlg&>(w)); });
        d.ShowModal();
        // Without this, steps that never ran could go unnoticed wherever the expected answer
        // equals the entry, as in the cancel case.
        EXPECT_TRUE(s.Fait());
        return d.Selection();
    }
};

TEST_F(DialogueChoixDetecteurs, OkCancelSelectAllAndDeselectAll) {
    // Each case gives the entry numbers, the steps to play and the numbers expected back.
    const struct {
        const char* cas;
        std::vector<int32_t> entree;
        std::function<void(CChoixDetecteursMatriceDlg&)> etapes;
        std::vector<int32_t> attendu;
    } cas[] = {
        {"cancel keeps the entry",
         {2},
         [](CChoixDetecteursMatriceDlg& d) {
             EXPECT_EQ(Coches(d), (std::vector<unsigned>{1}));
             // The checks now stand for detector 1 instead of 2, yet Cancel must still answer the
             // entry {2}: changed checks count only after OK.
             d.Liste()->Check(0, true);
             d.Liste()->Check(1, false);
             Cliquer(&d, IDCANCEL);
         },
         {2}},
        {"lines 0 and 2",
         {},
         [](CChoixDetecteursMatriceDlg& d) {
             d.Liste()->Check(0, true);
             d.Liste()->Check(2, true);
             Cliquer(&d, IDOK);
         },
         {1, 3}},
        {"deselect all then OK",
         {1, 2, 3},
         [](CChoixDetecteursMatriceDlg& d) {
             EXPECT_EQ(Coches(d).size(), 3u);
             // The Deselect all button; OK on an empty list is accepted and answers no detector.
             Cliquer(&d, 3622);
             Cliquer(&d, IDOK);
         },
         {}},
        {"select all then OK",
         {0},
         [](CChoixDetecteursMatriceDlg& d) {
             EXPECT_TRUE(Coches(d).empty());  // number 0 checks nothing
             // The Select all button, which must reach every line even though the entry checked
             // none.
             Cliquer(&d, 3621);
             Cliquer(&d, IDOK);
         },
         {1, 2, 3}},
        {"numbers beyond the list",
         {4, 3, -1},
         [](CChoixDetecteursMatriceDlg& d) {
             // Of 4, 3 and -1 only 3 has a line, the one at index 2. The other two are ignored on
             // entry and are gone from the answer after OK.
             EXPECT_EQ(Coches(d), (std::vector<unsigned>{2}));
             Cliquer(&d, IDOK);
         },
         {3}},
    };
    // The case's name is added to a failure, as all cases share this one check.
    for (const auto& c : cas) EXPECT_EQ(Choisir(c.entree, c.etapes), c.attendu) << c.cas;
}

TEST_F(DialogueChoixDetecteurs, LinesNameTheDetectorsByNumber) {
    // The dialog is never shown: its lines are already filled once it is constructed.
    CChoixDetecteursMatriceDlg d(nullptr, kNoms, {});
    ASSERT_EQ(d.Liste()->GetCount(), 3u);
    EXPECT_EQ(d.Liste()->GetString(1).utf8_string(), "Detector   2 : B");
}
