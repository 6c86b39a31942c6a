#pragma once

#include "app/help_topic.h"
#include "core/settings/preferences.h"

#include <QDialog>
#include <QFontDatabase>
#include <QList>
#include <QStringList>

#include <functional>
#include <utility>
#include <vector>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QTreeWidget;

namespace kelvora {

class TAliasesPage;
class TOddsPreferencesGroup;

// "Preferences": nine pages of settings over a copy of the record. OK stores
// every control into the copy and accepts; Cancel leaves the copy as it was.
class TPreferencesForm final : public QDialog
{
    Q_OBJECT

public:
    static constexpr int PageCount = 9;
    static constexpr int WebUpdatePage = 6;
    static constexpr int AliasesPageNo = 8;

    // The installed font families and the writing systems of one of them.
    using TFamiliesSource = std::function<QStringList()>;
    using TWritingSystemsSource
        = std::function<QList<QFontDatabase::WritingSystem>(const QString &family)>;

    explicit TPreferencesForm(QWidget *parent = nullptr);

    // The copy the dialog works on; the next showing fills the controls from it.
    void SetPreferences(const TPreferences &preferences) { Prefs = preferences; }
    // What "Check now!" runs: the software update check with the preferences
    // as the dialog was given them (the server address as typed, once it is
    // one). Without one the button stays disabled; while it runs the button
    // reads "Checking..." and takes no click.
    using TSoftwareCheck = std::function<void(const TPreferences &)>;
    void SetSoftwareCheck(TSoftwareCheck check);
    const TPreferences &Preferences() const { return Prefs; }
    // The team alias file the Team Aliases page shows and OK writes.
    void SetTeamAliasFile(const QString &fileName) { TeamAliasFile = fileName; }

    // Where the font page takes its lists from (the font database unless set).
    void SetFontSources(TFamiliesSource families, TWritingSystemsSource writingSystems);

    // The page shown now, 0 (General) to 8 (Team Aliases).
    int CurrentPage() const;
    // The help topic of page `page`.
    static THelpTopic PageHelpTopic(int page);

    void TreeViewChange();
    void OkButtonClick();
    void CancelButtonClick();
    void HelpButtonClick();
    void MRUComboBoxChange();
    void FontNameListBoxClick();
    void SampleChange();
    void InfoCheckBoxClick();
    void DirectConnectRadioButtonClick();
    void CheckSoftwareUpdatesButtonClick();

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void FormCreate();
    void FormShow();
    QWidget *CreateGeneralPage();
    QWidget *CreateFontPage();
    QWidget *CreateConfirmationsPage();
    QWidget *CreateForecastsPage();
    QWidget *CreateAssistancePage();
    QWidget *CreateNetworkPage();
    QWidget *CreateWebUpdatePage();
    QWidget *CreateAdvancedPage();
    QCheckBox *AddCheckBox(QWidget *parent, const char *objectName, const QString &text,
                           bool TPreferences::*field);
    QRadioButton *AddRadioButton(QWidget *parent, QButtonGroup *group, const char *objectName,
                                 const QString &text, int id);
    void ShowFont();
    void StoreFont();
    void UpdateProxyFields();
    QFont SampleFont() const;

    TPreferences Prefs;
    QString TeamAliasFile;
    TAliasesPage *AliasesPage = nullptr;
    TSoftwareCheck SoftwareCheck;
    TFamiliesSource Families;
    TWritingSystemsSource WritingSystems;

    QTreeWidget *TreeView = nullptr;
    QStackedWidget *Pages = nullptr;
    QPushButton *OkButton = nullptr;
    QPushButton *CancelButton = nullptr;
    QPushButton *HelpButton = nullptr;

    // Check boxes that stand for one field each: stored 1/0 or true/false.
    std::vector<std::pair<QCheckBox *, bool TPreferences::*>> BoolChecks;

    // General.
    QButtonGroup *DefaultViewGroup = nullptr;
    QComboBox *MRUComboBox = nullptr;
    QComboBox *LanguageComboBox = nullptr;
    QCheckBox *LoadOnStartupCheckBox = nullptr;
    // Font.
    QListWidget *FontNameListBox = nullptr;
    QListWidget *FontStyleListBox = nullptr;
    QListWidget *FontSizeListBox = nullptr;
    QComboBox *ScriptComboBox = nullptr;
    QFrame *SampleBorder = nullptr;
    QLabel *SampleLabel = nullptr;
    // Forecasts.
    QButtonGroup *RecalcGroup = nullptr;
    TOddsPreferencesGroup *OddsGroup = nullptr;
    // Assistance: each message kind with its blink box and icon.
    struct TStatusKindRow
    {
        QCheckBox *Show = nullptr;
        QCheckBox *Blink = nullptr;
        QLabel *Icon = nullptr;
        QIcon Image;
    };
    std::vector<TStatusKindRow> StatusKinds;
    // Network.
    QRadioButton *DirectConnectRadioButton = nullptr;
    QRadioButton *UseProxyRadioButton = nullptr;
    QLineEdit *ProxyServerEdit = nullptr;
    QLineEdit *ProxyPortEdit = nullptr;
    QLineEdit *UsernameEdit = nullptr;
    QLineEdit *PasswordEdit = nullptr;
    QList<QLabel *> ProxyLabels;
    // Web Update.
    QLineEdit *UpdateServerEdit = nullptr;
    QPushButton *CheckSoftwareUpdatesButton = nullptr;
};

} // namespace kelvora
