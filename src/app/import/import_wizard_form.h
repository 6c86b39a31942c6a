#pragma once

#include "core/csv/csv_import.h"
#include "core/csv/public_results.h"

#include <QByteArray>
#include <QDialog>
#include <QString>

#include <array>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTreeWidget;
class QWidget;

namespace kelvora {

class TColumnMappingPanel;
class TPublicOddsPanel;

// File > Import: three pages that ask for a CSV file, its layout (Kelvora's own,
// the public results format with its odds columns, or any other layout whose
// columns the user maps) and, unless it is the public format, its separator and
// whether it starts with a header line, then read it on Finish. The second page
// shows the first matches as they will be read. The wizard only reads: the main
// window puts a successful import into a new league.
class TImportWizardForm final : public QDialog
{
    Q_OBJECT

public:
    // How many data lines the preview shows.
    static constexpr int PreviewLineCount = 12;

    // The layouts the second page offers, in the order of its list.
    enum class TLayout
    {
        Kelvora,
        Public,
        Mapped,
    };

    explicit TImportWizardForm(QWidget *parent = nullptr);

    // The file the next showing starts with (a file dropped on the main
    // window); empty for none. Taken once.
    void SetInitialFile(const QString &fileName) { InitialFile = fileName; }
    // The team alias file applied to public-format and mapped files, as
    // `kelvora-cli import --aliases` applies it.
    void SetTeamAliasFile(const QString &fileName) { TeamAliasFile = fileName; }

    int PageNo() const { return Page; }
    // True from the showing until an import has succeeded.
    bool NothingImported() const { return IsNothingImported; }
    // The line the last import failed on, 0 when the file could not be read.
    int LineNo() const { return ImportResult ? 0 : CSVErrorLine(ImportResult.Error()); }
    // The last import's outcome; holds the league's teams and entries when
    // NothingImported() is false.
    const TLoaded<TCSVImport> &Result() const { return ImportResult; }
    // The file named on the first page.
    QString FileName() const;
    // The separator the second page chooses.
    QChar Separator() const;
    TLayout Layout() const;

    void BackButtonClick();
    void NextButtonClick();
    void CancelButtonClick();
    void HelpButtonClick();
    void BrowseButtonClick();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void FormShow();
    void ShowWizardPage();
    bool ValidateWizardPage();
    bool ImportCSVFile(const QString &fileName, QChar separator);
    // Reads a public-format or mapped file's bytes with the page's choices.
    TLoaded<TPublicImport> ImportOtherLayout(const QByteArray &bytes) const;
    // The preview of a public-format or mapped file: its first matches in
    // date order with the rounds and odds as they will be read.
    void UpdateOtherLayoutPreview();
    // Keeps the window within the screen's height.
    void FitScreenHeight();
    // Shows the controls of the chosen layout.
    void ShowLayoutControls();
    // The file's column names for the mapping, by the separator and header line.
    QStringList MappingColumnNames() const;
    // On leaving the second page: a mapping without the required columns is
    // named before Finish.
    bool ValidateMapping();
    // Reads the file named on the first page for the preview.
    void LoadPreviewFile();
    void UpdatePreview();
    // Checks "Header row is present" when the first line is plainly a
    // header, unless the user has set the box.
    void DetectHeaderRow();
    // Makes the window wide enough for every preview column.
    void FitPreviewColumns();
    // Why the import stops at a line, in the words the user sees.
    static QString LineErrorText(const TLoadError &error);

    int Page = 1;
    bool IsNothingImported = true;
    QString InitialFile;
    QString TeamAliasFile;
    // The aliases as read when the file was loaded.
    TLoaded<TTeamAliases> Aliases = TTeamAliases {};
    // The user has chosen the layout for this file.
    bool LayoutChosen = false;
    // Before the first import: a failure without a message.
    TLoaded<TCSVImport> ImportResult = TLoadError {};
    // The bytes of the file being previewed, or why it cannot be read.
    QByteArray PreviewBytes;
    QString PreviewError;
    // The file the preview was read from, so that coming back to the second
    // page keeps the user's choices for the same file.
    QString PreviewFileName;
    // The user has set or cleared "Header row is present" for this file.
    bool HeaderChosen = false;

    struct TPageTexts
    {
        QString Heading;
        QString SubHeading;
    };
    std::array<TPageTexts, 3> PageTexts;

    QLabel *Heading1Label = nullptr;
    QLabel *Heading2Label = nullptr;
    std::array<QWidget *, 3> Panels {};
    QLineEdit *FileEdit = nullptr;
    QPushButton *BrowseButton = nullptr;
    QRadioButton *CommaRB = nullptr;
    QRadioButton *SemicolonRB = nullptr;
    QRadioButton *SpaceRB = nullptr;
    QRadioButton *TabRB = nullptr;
    QCheckBox *HeaderRowCB = nullptr;
    QComboBox *LayoutCombo = nullptr;
    QWidget *SeparatorBox = nullptr;
    TPublicOddsPanel *PublicPanel = nullptr;
    TColumnMappingPanel *MappingPanel = nullptr;
    QTreeWidget *PreviewList = nullptr;
    QLabel *EncodingLabel = nullptr;
    QLabel *PreviewNoteLabel = nullptr;
    QPushButton *BackButton = nullptr;
    QPushButton *NextButton = nullptr;
    QPushButton *CancelButton = nullptr;
    QPushButton *HelpButton = nullptr;
};

} // namespace kelvora
