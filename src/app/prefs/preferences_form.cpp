/*
 * Builds the tabbed Preferences dialog: a tree of page names on the left and a stack of pages on
 * the right, kept in the same order. It edits its own copy of the preferences, Prefs. FormShow
 * copies that record into the controls on every show, and OkButtonClick first checks the update
 * server and saves the team aliases, then writes every control back into Prefs and accepts. Check
 * boxes are paired with TPreferences member pointers in BoolChecks, so a single loop loads them
 * all and a single loop stores them all. On the font page, choosing a family refills the script
 * list, and any change redraws the sample.
 */
#include "app/prefs/preferences_form.h"

#include "app/main/help.h"
#include "app/main/message_box.h"
#include "app/main/ui_language.h"
#include "app/odds/odds_preferences.h"
#include "app/prefs/aliases_page.h"
#include "core/net/web_update.h"
#include "core/settings/font_scripts.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QStackedWidget>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <array>

namespace kelvora {

namespace {

// Indexed by page number, in the order FormCreate adds the pages; PageHelpTopic reads it.
constexpr std::array<THelpTopic, TPreferencesForm::PageCount> PageTopics {
    THelpTopic::GeneralPreferences,      THelpTopic::FontPreferences,
    THelpTopic::ConfirmationPreferences, THelpTopic::ForecastPreferences,
    THelpTopic::AssistancePreferences,   THelpTopic::NetworkPreferences,
    THelpTopic::WebUpdatePreferences,    THelpTopic::AdvancedPreferences,
    THelpTopic::TeamAliasPreferences,
};
// The object names FormCreate gives each page. The aliases page is not built through Page(), so
// this table is where it gets its name.
constexpr std::array<const char *, TPreferencesForm::PageCount> PagePanels {
    "GeneralPanel", "FontPanel",      "ConfirmationsPanel", "ForecastsPanel", "AssistancePanel",
    "NetworkPanel", "WebUpdatePanel", "AdvancedPanel",      "AliasesPanel",
};
// Marked for translation under the class's context and translated by tr() in FormCreate, so item i
// of the tree names page i.
constexpr std::array<const char *, TPreferencesForm::PageCount> PageNames {
    QT_TRANSLATE_NOOP("kelvora::TPreferencesForm", "General"),
    QT_TRANSLATE_NOOP("kelvora::TPreferencesForm", "Font"),
    QT_TRANSLATE_NOOP("kelvora::TPreferencesForm", "Confirmations"),
    QT_TRANSLATE_NOOP("kelvora::TPreferencesForm", "Forecasts"),
    QT_TRANSLATE_NOOP("kelvora::TPreferencesForm", "Assistance"),
    QT_TRANSLATE_NOOP("kelvora::TPreferencesForm", "Network"),
    QT_TRANSLATE_NOOP("kelvora::TPreferencesForm", "Web Update"),
    QT_TRANSLATE_NOOP("kelvora::TPreferencesForm", "Advanced"),
    QT_TRANSLATE_NOOP("kelvora::TPreferencesForm", "Team Aliases"),
};

// The style list's rows.
enum TFontStyleRow
{
    Regular,
    Bold,
    Italic,
    Underline,
    Strikeout,
};

// The rows of the size list: a size's index here is its row.
constexpr std::array<int, 17> FontSizes { 6,  8,  9,  10, 11, 12, 14, 16, 18,
                                          20, 22, 24, 26, 28, 36, 48, 72 };
// Used when the stored size is not in FontSizes, or when no size is selected.
constexpr int DefaultFontSize = 8;
// The combo offers 0 to 9 leagues, so an index equals the number of leagues remembered.
constexpr int MaxMRUChoice = 9;

// Appends to the page's layout, so the page must already have one; Page() provides it.
QGroupBox *Group(QWidget *page, const QString &title)
{
    auto *group = new QGroupBox(title, page);
    new QVBoxLayout(group);
    page->layout()->addWidget(group);
    return group;
}

// The layout has no margins; FormCreate adds a stretch at the end, so the groups stay at the top.
QWidget *Page(const char *objectName)
{
    auto *page = new QWidget;
    page->setObjectName(QLatin1String(objectName));
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    return page;
}

// Returns the pixel width of the longest item text in the list's own font, used to size
// fixed-width lists.
int WidestItem(const QListWidget *list)
{
    int widest = 0;
    for (int i = 0; i < list->count(); ++i)
        widest = std::max(widest, list->fontMetrics().horizontalAdvance(list->item(i)->text()));
    return widest;
}

// Row -1 selects nothing. The handlers test isSelected() rather than just currentItem(), and
// clearSelection makes sure they see no selection here.
void SelectRow(QListWidget *list, int row)
{
    list->setCurrentRow(row, QItemSelectionModel::ClearAndSelect);
    if (row < 0)
        list->clearSelection();
    else
        list->scrollToItem(list->item(row));
}

} // namespace

// The font sources default to the system's font database. SetFontSources can replace them before
// the dialog is shown.
TPreferencesForm::TPreferencesForm(QWidget *parent)
    : QDialog(parent)
    , Families([] { return QFontDatabase::families(); })
    , WritingSystems([](const QString &family) { return QFontDatabase::writingSystems(family); })
{
    setObjectName(QStringLiteral("PreferencesForm"));
    setWindowTitle(tr("Preferences"));
    FormCreate();
}

// These take effect at the next FormShow, which asks Families() again, and at the next family
// choice, which calls WritingSystems.
void TPreferencesForm::SetFontSources(TFamiliesSource families,
                                      TWritingSystemsSource writingSystems)
{
    Families = std::move(families);
    WritingSystems = std::move(writingSystems);
}

THelpTopic TPreferencesForm::PageHelpTopic(int page)
{
    // The page is clamped first, so an out-of-range number gets the first or last page's topic
    // instead of throwing from at().
    return PageTopics.at(std::size_t(std::clamp(page, 0, PageCount - 1)));
}

int TPreferencesForm::CurrentPage() const
{
    return Pages->currentIndex();
}

// ---------------------------------------------------------------- creating

void TPreferencesForm::FormCreate()
{
    TreeView = new QTreeWidget(this);
    TreeView->setObjectName(QStringLiteral("TreeView"));
    TreeView->header()->hide();
    TreeView->setRootIsDecorated(false);
    // One top-level item per page, so TreeViewChange can use an item's index directly as the page
    // index.
    for (const char *name : PageNames)
        new QTreeWidgetItem(TreeView, { tr(name) });
    int widestPage = 0;
    for (int i = 0; i < TreeView->topLevelItemCount(); ++i)
        widestPage = std::max(
            widestPage,
            TreeView->fontMetrics().horizontalAdvance(TreeView->topLevelItem(i)->text(0)));
    // As designed, or wider where a translated page name needs it.
    TreeView->setFixedWidth(std::max(130, widestPage + 24));

    Pages = new QStackedWidget(this);
    Pages->setObjectName(QStringLiteral("Pages"));
    // The pages must be added in the order of PageNames, PagePanels and PageTopics, since all of
    // them are indexed by this position.
    Pages->addWidget(CreateGeneralPage());
    Pages->addWidget(CreateFontPage());
    Pages->addWidget(CreateConfirmationsPage());
    Pages->addWidget(CreateForecastsPage());
    Pages->addWidget(CreateAssistancePage());
    Pages->addWidget(CreateNetworkPage());
    Pages->addWidget(CreateWebUpdatePage());
    Pages->addWidget(CreateAdvancedPage());
    AliasesPage = new TAliasesPage;
    Pages->addWidget(AliasesPage);
    for (int i = 0; i < PageCount; ++i) {
        QWidget *page = Pages->widget(i);
        page->setObjectName(QLatin1String(PagePanels.at(std::size_t(i))));
        // The cast assumes every page has a vertical box layout: Page() gives each built page one,
        // and TAliasesPage builds its own.
        static_cast<QVBoxLayout *>(page->layout())->addStretch();
    }

    OkButton = new QPushButton(tr("OK"), this);
    OkButton->setObjectName(QStringLiteral("OkButton"));
    // OK is the default button, so Enter accepts. The other buttons have auto-default turned off,
    // so focus never moves the default away from OK.
    OkButton->setDefault(true);
    CancelButton = new QPushButton(tr("Cancel"), this);
    CancelButton->setObjectName(QStringLiteral("CancelButton"));
    CancelButton->setAutoDefault(false);
    HelpButton = new QPushButton(tr("&Help"), this);
    HelpButton->setObjectName(QStringLiteral("HelpButton"));
    HelpButton->setAutoDefault(false);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(OkButton);
    buttons->addWidget(CancelButton);
    buttons->addWidget(HelpButton);
    auto *top = new QHBoxLayout;
    top->addWidget(TreeView);
    top->addWidget(Pages, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top, 1);
    layout->addLayout(buttons);

    connect(TreeView, &QTreeWidget::currentItemChanged, this, &TPreferencesForm::TreeViewChange);
    connect(OkButton, &QPushButton::clicked, this, &TPreferencesForm::OkButtonClick);
    connect(CancelButton, &QPushButton::clicked, this, &TPreferencesForm::CancelButtonClick);
    connect(HelpButton, &QPushButton::clicked, this, &TPreferencesForm::HelpButtonClick);
}

// The pair is recorded in BoolChecks, so FormShow and OkButtonClick handle this box with no
// further code.
QCheckBox *TPreferencesForm::AddCheckBox(QWidget *parent, const char *objectName,
                                         const QString &text, bool TPreferences::*field)
{
    auto *box = new QCheckBox(text, parent);
    box->setObjectName(QLatin1String(objectName));
    parent->layout()->addWidget(box);
    BoolChecks.emplace_back(box, field);
    return box;
}

// The id is the value stored in the preference; the group's checkedId turns a checked button back
// into that value.
QRadioButton *TPreferencesForm::AddRadioButton(QWidget *parent, QButtonGroup *group,
                                               const char *objectName, const QString &text, int id)
{
    auto *button = new QRadioButton(text, parent);
    button->setObjectName(QLatin1String(objectName));
    parent->layout()->addWidget(button);
    group->addButton(button, id);
    return button;
}

QWidget *TPreferencesForm::CreateGeneralPage()
{
    QWidget *page = Page("GeneralPanel");
    QGroupBox *view = Group(page, tr(" Default view "));
    // The ids 0, 1 and 2 are stored as Prefs.DefaultView.
    DefaultViewGroup = new QButtonGroup(page);
    AddRadioButton(view, DefaultViewGroup, "TeamsRadioButton", tr("&Teams"), 0);
    AddRadioButton(view, DefaultViewGroup, "ScoresRadioButton", tr("S&cores"), 1);
    AddRadioButton(view, DefaultViewGroup, "ForecastsRadioButton", tr("&Forecasts"), 2);

    QGroupBox *appearance = Group(page, tr(" Appearance "));
    AddCheckBox(appearance, "ShowGridLinesCheckBox", tr("&Show grid lines"),
                &TPreferences::ShowGrids);
    AddCheckBox(appearance, "ShowLeagueStatsCheckBox", tr("Show league statistics &bar"),
                &TPreferences::ShowLeagueStats);
    AddCheckBox(appearance, "SaveWindowCheckBox", tr("Save &window position and size"),
                &TPreferences::SaveWindow);

    QGroupBox *recent = Group(page, tr(" Most recently used leagues "));
    auto *row = new QHBoxLayout;
    auto *remember = new QLabel(tr("&Remember"), recent);
    MRUComboBox = new QComboBox(recent);
    MRUComboBox->setObjectName(QStringLiteral("MRUComboBox"));
    for (int i = 0; i <= MaxMRUChoice; ++i)
        MRUComboBox->addItem(QString::number(i));
    remember->setBuddy(MRUComboBox);
    row->addWidget(remember);
    row->addWidget(MRUComboBox);
    row->addWidget(new QLabel(tr("recently used leagues"), recent));
    row->addStretch();
    static_cast<QVBoxLayout *>(recent->layout())->addLayout(row);
    // Kept as a member so the number of remembered leagues can enable or disable it.
    LoadOnStartupCheckBox
        = AddCheckBox(recent, "LoadOnStartupCheckBox",
                      tr("&Load the most recent league on startup"), &TPreferences::LoadOnStartup);
    // activated fires only when the user chooses, not on setCurrentIndex, so FormShow sets the
    // check box's state itself.
    connect(MRUComboBox, &QComboBox::activated, this, &TPreferencesForm::MRUComboBoxChange);

    QGroupBox *language = Group(page, tr(" Language "));
    auto *languageRow = new QHBoxLayout;
    auto *languageLabel = new QLabel(tr("Lan&guage:"), language);
    LanguageComboBox = new QComboBox(language);
    LanguageComboBox->setObjectName(QStringLiteral("LanguageComboBox"));
    // Each language under its own name, so that it can be found in any.
    LanguageComboBox->addItem(tr("System default"), SystemLanguage);
    LanguageComboBox->addItem(QStringLiteral("English"), EnglishLanguage);
    LanguageComboBox->addItem(QStringLiteral("Deutsch"), GermanLanguage);
    languageLabel->setBuddy(LanguageComboBox);
    languageRow->addWidget(languageLabel);
    languageRow->addWidget(LanguageComboBox);
    languageRow->addStretch();
    static_cast<QVBoxLayout *>(language->layout())->addLayout(languageRow);
    auto *languageNote
        = new QLabel(tr("The language changes the next time Kelvora is started."), language);
    languageNote->setObjectName(QStringLiteral("LanguageNoteLabel"));
    languageNote->setWordWrap(true);
    language->layout()->addWidget(languageNote);
    return page;
}

QWidget *TPreferencesForm::CreateFontPage()
{
    QWidget *page = Page("FontPanel");
    QGroupBox *group = Group(page, tr(" Data font "));
    auto *grid = new QGridLayout;
    static_cast<QVBoxLayout *>(group->layout())->addLayout(grid);

    FontNameListBox = new QListWidget(group);
    FontNameListBox->setObjectName(QStringLiteral("FontNameListBox"));
    FontStyleListBox = new QListWidget(group);
    FontStyleListBox->setObjectName(QStringLiteral("FontStyleListBox"));
    FontStyleListBox->addItems(
        { tr("Regular"), tr("Bold"), tr("Italic"), tr("Underline"), tr("Strikeout") });
    FontSizeListBox = new QListWidget(group);
    FontSizeListBox->setObjectName(QStringLiteral("FontSizeListBox"));
    for (const int size : FontSizes)
        FontSizeListBox->addItem(QString::number(size));
    // As designed, or wider where a translated style name needs it.
    FontStyleListBox->setFixedWidth(std::max(90, WidestItem(FontStyleListBox) + 16));
    FontSizeListBox->setFixedWidth(64);

    auto *fontLabel = new QLabel(tr("F&ont:"), group);
    fontLabel->setBuddy(FontNameListBox);
    auto *styleLabel = new QLabel(tr("St&yle:"), group);
    styleLabel->setBuddy(FontStyleListBox);
    auto *sizeLabel = new QLabel(tr("Si&ze:"), group);
    sizeLabel->setBuddy(FontSizeListBox);
    grid->addWidget(fontLabel, 0, 0);
    grid->addWidget(styleLabel, 0, 1);
    grid->addWidget(sizeLabel, 0, 2);
    grid->addWidget(FontNameListBox, 1, 0);
    grid->addWidget(FontStyleListBox, 1, 1);
    grid->addWidget(FontSizeListBox, 1, 2);

    SampleBorder = new QFrame(group);
    SampleBorder->setObjectName(QStringLiteral("SampleBorder"));
    SampleBorder->setFrameShape(QFrame::StyledPanel);
    SampleBorder->setFrameShadow(QFrame::Sunken);
    SampleBorder->setFixedHeight(70);
    SampleLabel = new QLabel(QStringLiteral("AaBbCc0123456789"), SampleBorder);
    SampleLabel->setObjectName(QStringLiteral("SampleLabel"));
    SampleLabel->setAlignment(Qt::AlignCenter);
    auto *sampleLayout = new QVBoxLayout(SampleBorder);
    sampleLayout->addWidget(SampleLabel);

    // Filled from the chosen family's writing systems by FontNameListBoxClick, and left empty
    // while no family is selected.
    ScriptComboBox = new QComboBox(group);
    ScriptComboBox->setObjectName(QStringLiteral("ScriptComboBox"));
    auto *scriptLabel = new QLabel(tr("S&cript:"), group);
    scriptLabel->setBuddy(ScriptComboBox);
    auto *sampleGroup = new QVBoxLayout;
    sampleGroup->addWidget(new QLabel(tr("Sample:"), group));
    sampleGroup->addWidget(SampleBorder);
    grid->addLayout(sampleGroup, 2, 0);
    auto *scriptGroup = new QVBoxLayout;
    scriptGroup->addWidget(scriptLabel);
    scriptGroup->addWidget(ScriptComboBox);
    scriptGroup->addStretch();
    grid->addLayout(scriptGroup, 2, 1, 1, 2);

    // A new family refills the scripts; style, size and script changes only redraw the sample.
    connect(FontNameListBox, &QListWidget::itemSelectionChanged, this,
            &TPreferencesForm::FontNameListBoxClick);
    connect(FontStyleListBox, &QListWidget::itemSelectionChanged, this,
            &TPreferencesForm::SampleChange);
    connect(FontSizeListBox, &QListWidget::itemSelectionChanged, this,
            &TPreferencesForm::SampleChange);
    connect(ScriptComboBox, &QComboBox::currentIndexChanged, this, &TPreferencesForm::SampleChange);
    return page;
}

QWidget *TPreferencesForm::CreateConfirmationsPage()
{
    QWidget *page = Page("ConfirmationsPanel");
    QGroupBox *unsaved = Group(page, tr(" Unsaved changes "));
    AddCheckBox(unsaved, "OpenConfCheckBox", tr("Confirm &opening another league"),
                &TPreferences::OpenConfirm);
    AddCheckBox(unsaved, "CreateConfCheckBox", tr("Confirm &creating/importing a new league"),
                &TPreferences::CreateConfirm);
    AddCheckBox(unsaved, "ExitConfCheckBox", tr("Confirm &exiting and closing"),
                &TPreferences::ExitConfirm);
    QGroupBox *deletion = Group(page, tr(" Item deletion "));
    AddCheckBox(deletion, "DelTCheckBox", tr("Confirm deleting a &team"),
                &TPreferences::DelTConfirm);
    AddCheckBox(deletion, "DelSCheckBox", tr("Confirm deleting a &score entry"),
                &TPreferences::DelSConfirm);
    AddCheckBox(deletion, "DelFCheckBox", tr("Confirm deleting a &forecast entry"),
                &TPreferences::DelFConfirm);
    return page;
}

QWidget *TPreferencesForm::CreateForecastsPage()
{
    QWidget *page = Page("ForecastsPanel");
    QGroupBox *group = Group(page, tr(" Forecast recalculation "));
    auto *question = new QLabel(tr("What would you like to do when your existing forecasts need "
                                   "to be recalculated?"),
                                group);
    question->setWordWrap(true);
    group->layout()->addWidget(question);
    RecalcGroup = new QButtonGroup(page);
    // The ids are the TRecalcPolicy values, so OkButtonClick can cast checkedId back to a policy.
    AddRadioButton(group, RecalcGroup, "RecalcRadioButton",
                   tr("&Recalculate all existing forecasts"),
                   static_cast<int>(TRecalcPolicy::Recalculate));
    AddRadioButton(group, RecalcGroup, "DeleteRadioButton", tr("&Clear all existing forecasts"),
                   static_cast<int>(TRecalcPolicy::Clear));
    AddRadioButton(group, RecalcGroup, "InquireRadioButton", tr("&Ask me every time"),
                   static_cast<int>(TRecalcPolicy::Ask));
    OddsGroup = new TOddsPreferencesGroup(page);
    page->layout()->addWidget(OddsGroup);
    return page;
}

QWidget *TPreferencesForm::CreateAssistancePage()
{
    QWidget *page = Page("AssistancePanel");
    auto *group = new QGroupBox(tr(" Status bar messages  "), page);
    page->layout()->addWidget(group);
    auto *grid = new QGridLayout(group);
    // One entry describes each message kind: its show and blink check boxes with their preference
    // fields, and the icon label's name and standard icon.
    struct TKindDef
    {
        const char *Show;
        QString ShowText;
        bool TPreferences::*ShowField;
        const char *Blink;
        QString BlinkText;
        bool TPreferences::*BlinkField;
        const char *Icon;
        QStyle::StandardPixmap Pixmap;
    };
    const TKindDef kinds[] = {
        { "InfoCheckBox", tr("Show &information messages"), &TPreferences::ShowInfo,
          "InfoBlinkCheckBox", tr("&Allow blink"), &TPreferences::InfoBlink, "InfoImage",
          QStyle::SP_MessageBoxInformation },
        { "WarnCheckBox", tr("Show &warnings"), &TPreferences::ShowWarn, "WarnBlinkCheckBox",
          tr("All&ow blink"), &TPreferences::WarnBlink, "WarnImage", QStyle::SP_MessageBoxWarning },
        { "ErrCheckBox", tr("Show &errors"), &TPreferences::ShowErr, "ErrorBlinkCheckBox",
          tr("Allow &blink"), &TPreferences::ErrorBlink, "ErrImage",
          QStyle::SP_MessageBoxCritical },
        { "SearchCheckBox", tr("Show &search messages"), &TPreferences::ShowSearch,
          "SearchBlinkCheckBox", tr("Allow bli&nk"), &TPreferences::SearchBlink, "SearchImage",
          QStyle::SP_FileDialogContentsView },
    };
    int row = 0;
    for (const TKindDef &kind : kinds) {
        TStatusKindRow line;
        line.Icon = new QLabel(group);
        line.Icon->setObjectName(QLatin1String(kind.Icon));
        // The icon is kept so that InfoCheckBoxClick can draw it normal or greyed out as its Show
        // box changes.
        line.Image = style()->standardIcon(kind.Pixmap);
        line.Show = new QCheckBox(kind.ShowText, group);
        line.Show->setObjectName(QLatin1String(kind.Show));
        line.Blink = new QCheckBox(kind.BlinkText, group);
        line.Blink->setObjectName(QLatin1String(kind.Blink));
        // The show and blink boxes join BoolChecks like every other check box; the row also goes
        // into StatusKinds so their states can be linked.
        BoolChecks.emplace_back(line.Show, kind.ShowField);
        BoolChecks.emplace_back(line.Blink, kind.BlinkField);
        grid->addWidget(line.Icon, row, 0);
        grid->addWidget(line.Show, row, 1);
        grid->addWidget(line.Blink, row, 2);
        // clicked fires only on user action, so FormShow calls InfoCheckBoxClick itself after
        // loading the check states.
        connect(line.Show, &QCheckBox::clicked, this, &TPreferencesForm::InfoCheckBoxClick);
        StatusKinds.push_back(line);
        ++row;
    }
    QGroupBox *tips = Group(page, tr(" Tips "));
    AddCheckBox(tips, "TipsCheckBox", tr("Show &tips on startup"), &TPreferences::ShowTips);
    return page;
}

QWidget *TPreferencesForm::CreateNetworkPage()
{
    QWidget *page = Page("NetworkPanel");
    auto *group = new QGroupBox(tr(" Proxy settings "), page);
    page->layout()->addWidget(group);
    auto *grid = new QGridLayout(group);
    auto *choice = new QButtonGroup(page);
    DirectConnectRadioButton = new QRadioButton(tr("Connect to the network &directly"), group);
    DirectConnectRadioButton->setObjectName(QStringLiteral("DirectConnectRadioButton"));
    UseProxyRadioButton = new QRadioButton(tr("&Use proxy server:"), group);
    UseProxyRadioButton->setObjectName(QStringLiteral("UseProxyRadioButton"));
    // The two buttons get no ids, because the choice is read from UseProxyRadioButton directly;
    // the group only makes them exclusive.
    choice->addButton(DirectConnectRadioButton);
    choice->addButton(UseProxyRadioButton);

    ProxyServerEdit = new QLineEdit(group);
    ProxyServerEdit->setObjectName(QStringLiteral("ProxyServerEdit"));
    ProxyPortEdit = new QLineEdit(group);
    ProxyPortEdit->setObjectName(QStringLiteral("ProxyPortEdit"));
    ProxyPortEdit->setMaxLength(5);
    // Digits only; an empty port is allowed (the proxy's default then applies).
    ProxyPortEdit->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[0-9]{0,5}")), ProxyPortEdit));
    ProxyPortEdit->setFixedWidth(60);
    UsernameEdit = new QLineEdit(group);
    UsernameEdit->setObjectName(QStringLiteral("UsernameEdit"));
    PasswordEdit = new QLineEdit(group);
    PasswordEdit->setObjectName(QStringLiteral("PasswordEdit"));
    PasswordEdit->setEchoMode(QLineEdit::Password);

    auto *serverLabel = new QLabel(tr("&Proxy server/port:"), group);
    serverLabel->setBuddy(ProxyServerEdit);
    auto *colon = new QLabel(QStringLiteral(":"), group);
    auto *userLabel = new QLabel(tr("&User name:"), group);
    userLabel->setBuddy(UsernameEdit);
    auto *passwordLabel = new QLabel(tr("Pass&word:"), group);
    passwordLabel->setBuddy(PasswordEdit);
    // These labels are greyed out together with the proxy fields by UpdateProxyFields.
    ProxyLabels = { serverLabel, colon, userLabel, passwordLabel };

    grid->addWidget(DirectConnectRadioButton, 0, 0, 1, 4);
    grid->addWidget(UseProxyRadioButton, 1, 0, 1, 4);
    grid->addWidget(serverLabel, 2, 0);
    grid->addWidget(ProxyServerEdit, 2, 1);
    grid->addWidget(colon, 2, 2);
    grid->addWidget(ProxyPortEdit, 2, 3);
    grid->addWidget(userLabel, 3, 0);
    grid->addWidget(UsernameEdit, 3, 1, 1, 3);
    grid->addWidget(passwordLabel, 4, 0);
    grid->addWidget(PasswordEdit, 4, 1, 1, 3);

    connect(DirectConnectRadioButton, &QRadioButton::clicked, this,
            &TPreferencesForm::DirectConnectRadioButtonClick);
    // Both buttons share one handler, which reads the new state rather than knowing which button
    // was clicked.
    connect(UseProxyRadioButton, &QRadioButton::clicked, this,
            &TPreferencesForm::DirectConnectRadioButtonClick);
    return page;
}

QWidget *TPreferencesForm::CreateWebUpdatePage()
{
    QWidget *page = Page("WebUpdatePanel");
    QGroupBox *server = Group(page, tr(" Update server "));
    UpdateServerEdit = new QLineEdit(server);
    UpdateServerEdit->setObjectName(QStringLiteral("UpdateServerEdit"));
    UpdateServerEdit->setPlaceholderText(QStringLiteral("https://updates.example.net/kelvora/"));
    auto *serverLabel = new QLabel(tr("Server &address:"), server);
    serverLabel->setBuddy(UpdateServerEdit);
    auto *serverRow = new QHBoxLayout;
    serverRow->addWidget(serverLabel);
    serverRow->addWidget(UpdateServerEdit, 1);
    static_cast<QVBoxLayout *>(server->layout())->addLayout(serverRow);
    QGroupBox *league = Group(page, tr(" League update "));
    AddCheckBox(league, "AutoupdateCheckBox", tr("&Automatically update league files on load"),
                &TPreferences::AutoUpdate);
    AddCheckBox(league, "ForceWUCheckBox",
                tr("&Force update even if league file is modified after download"),
                &TPreferences::ForceUpdate);
    QGroupBox *software = Group(page, tr(" Software update "));
    AddCheckBox(software, "SoftUpdateCheckBox", tr("&Check for software updates on startup"),
                &TPreferences::SoftUpdate);
    AddCheckBox(software, "SoftFailWarningCheckBox", tr("&Warn if update check fails"),
                &TPreferences::SoftUpdateFail);
    CheckSoftwareUpdatesButton = new QPushButton(tr("Check &now!"), software);
    CheckSoftwareUpdatesButton->setObjectName(QStringLiteral("CheckSoftwareUpdatesButton"));
    CheckSoftwareUpdatesButton->setAutoDefault(false);
    // Stays disabled until SetSoftwareCheck provides a check to run.
    CheckSoftwareUpdatesButton->setEnabled(false);
    connect(CheckSoftwareUpdatesButton, &QPushButton::clicked, this,
            &TPreferencesForm::CheckSoftwareUpdatesButtonClick);
    auto *row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(CheckSoftwareUpdatesButton);
    static_cast<QVBoxLayout *>(software->layout())->addLayout(row);
    return page;
}

void TPreferencesForm::CheckSoftwareUpdatesButtonClick()
{
    // While a check is running, the button is disabled, so a second click during processing does
    // nothing.
    if (!SoftwareCheck || !CheckSoftwareUpdatesButton->isEnabled())
        return;
    // The proxy as the dialog was opened with; the server as typed, once it
    // is an address, so that a server just entered can be tried at once.
    TPreferences preferences = Prefs;
    const QString typed = UpdateServerEdit->text().trimmed();
    // A typed address that does not form a valid URL is ignored here: the check then uses the
    // saved server from Prefs instead.
    if (UpdateServerUrl(typed, QStringLiteral("softupd.php")).isValid())
        preferences.UpdateServerURL = typed;
    CheckSoftwareUpdatesButton->setEnabled(false);
    CheckSoftwareUpdatesButton->setText(tr("Checking..."));
    // Runs synchronously; the button is restored only after the check returns.
    SoftwareCheck(preferences);
    CheckSoftwareUpdatesButton->setText(tr("Check &now!"));
    CheckSoftwareUpdatesButton->setEnabled(true);
}

void TPreferencesForm::SetSoftwareCheck(TSoftwareCheck check)
{
    SoftwareCheck = std::move(check);
    // An empty function disables the button, as if no check were given.
    CheckSoftwareUpdatesButton->setEnabled(bool(SoftwareCheck));
}

QWidget *TPreferencesForm::CreateAdvancedPage()
{
    QWidget *page = Page("AdvancedPanel");
    QGroupBox *system = Group(page, tr(" System integration "));
    AddCheckBox(system, "AssociateCheckBox", tr("&Associate Kelvora with KVL extension"),
                &TPreferences::Association);
    AddCheckBox(system, "AutoLaunchCheckBox", tr("&Launch Kelvora when I log in"),
                &TPreferences::AutoLaunch);
    AddCheckBox(system, "MinToTrayCheckBox", tr("Minimize to system &tray"),
                &TPreferences::MinToTray);
    AddCheckBox(system, "StartMinCheckBox", tr("Always start &minimized"),
                &TPreferences::AlwaysMinimize);
    QGroupBox *advanced = Group(page, tr(" Advanced settings "));
    AddCheckBox(advanced, "ASCIIConvertCheckBox",
                tr("&Convert team names to ASCII when league file is loaded"),
                &TPreferences::ConvertTeamNames);
    return page;
}

// ---------------------------------------------------------------- showing

void TPreferencesForm::showEvent(QShowEvent *event)
{
    // The controls are filled before the base class shows the dialog, so the first paint already
    // shows the stored values.
    FormShow();
    QDialog::showEvent(event);
}

void TPreferencesForm::FormShow()
{
    // Reloaded on each show, so table edits made before a Cancel are dropped.
    AliasesPage->Load(TeamAliasFile);
    FontNameListBox->clear();
    // The families are asked for again on each show, through whatever source SetFontSources last
    // set.
    FontNameListBox->addItems(Families());

    for (const auto &[box, field] : BoolChecks)
        box->setChecked(Prefs.*field);

    auto checkOnly = [](QButtonGroup *group, int id) {
        // An unknown value checks none of the buttons.
        group->setExclusive(false);
        for (QAbstractButton *button : group->buttons())
            button->setChecked(group->id(button) == id);
        group->setExclusive(true);
    };
    checkOnly(DefaultViewGroup, Prefs.DefaultView);
    checkOnly(RecalcGroup, static_cast<int>(Prefs.FCastRecalc));
    OddsGroup->Show(Prefs);

    // A stored maximum above the list, such as 12, shows as 9. OK then stores 9.
    MRUComboBox->setCurrentIndex(std::min<int>(Prefs.MRUMax, MaxMRUChoice));
    // findData returns -1 for an unknown language; that falls back to the first item, "System
    // default".
    LanguageComboBox->setCurrentIndex(std::max(0, LanguageComboBox->findData(Prefs.Language)));
    // Mirrors MRUComboBoxChange for the loaded value, but does not uncheck the box.
    LoadOnStartupCheckBox->setEnabled(MRUComboBox->currentIndex() > 0);

    ShowFont();

    DirectConnectRadioButton->setChecked(!Prefs.UseProxy);
    UseProxyRadioButton->setChecked(Prefs.UseProxy);
    ProxyServerEdit->setText(Prefs.ProxyServer);
    ProxyPortEdit->setText(Prefs.ProxyPort);
    UsernameEdit->setText(Prefs.UserName);
    PasswordEdit->setText(Prefs.Password);
    // The placeholder of earlier versions' settings shows as what it is: none.
    UpdateServerEdit->setText(UpdateServerIsSet(Prefs.UpdateServerURL) ? Prefs.UpdateServerURL
                                                                       : QString());

    // Each show opens on the first page; setting the current item also switches the stack through
    // TreeViewChange.
    TreeView->setCurrentItem(TreeView->topLevelItem(0));
    Pages->setCurrentIndex(0);
    TreeView->setFocus();
    // Brings the enabled states into line with the values just loaded, since the signals that
    // normally do this fire only on clicks.
    InfoCheckBoxClick();
    UpdateProxyFields();
}

void TPreferencesForm::ShowFont()
{
    int fontRow = -1;
    // The stored face name is tried first and the fallback family second, both case-insensitively;
    // if neither is installed, fontRow stays -1 and no family is selected.
    for (const QString &wanted : { Prefs.FontName, QStringLiteral("MS Sans Serif") }) {
        for (int i = 0; i < FontNameListBox->count() && fontRow < 0; ++i) {
            if (FontNameListBox->item(i)->text().compare(wanted, Qt::CaseInsensitive) == 0)
                fontRow = i;
        }
        if (fontRow >= 0)
            break;
    }
    SelectRow(FontNameListBox, fontRow);
    // Selecting the row above fills the scripts unless the selection stayed as it was.
    FontNameListBoxClick();

    auto size = std::find(FontSizes.begin(), FontSizes.end(), int(Prefs.FontSize));
    if (size == FontSizes.end())
        size = std::find(FontSizes.begin(), FontSizes.end(), DefaultFontSize);
    const int sizeRow = int(size - FontSizes.begin());
    SelectRow(FontSizeListBox, sizeRow);

    // The later flags win: a record with both bold and italic shows Italic, and OK then stores
    // italic alone.
    int styleRow = Regular;
    if (Prefs.FontBold)
        styleRow = Bold;
    if (Prefs.FontItalic)
        styleRow = Italic;
    if (Prefs.FontUnderline)
        styleRow = Underline;
    if (Prefs.FontStrikeout)
        styleRow = Strikeout;
    SelectRow(FontStyleListBox, styleRow);

    const int script = ScriptComboBox->findText(CharSetName(Prefs.FontCharSet));
    // A script name that is not offered for this family falls back to the first script.
    ScriptComboBox->setCurrentIndex(script >= 0 ? script : 0);
    SampleChange();
}

// ---------------------------------------------------------------- handlers

void TPreferencesForm::TreeViewChange()
{
    // A null current item gives -1, and the stack is then left as it was.
    const int page = TreeView->indexOfTopLevelItem(TreeView->currentItem());
    if (page >= 0)
        Pages->setCurrentIndex(page);
}

void TPreferencesForm::MRUComboBoxChange()
{
    const bool any = MRUComboBox->currentIndex() > 0;
    LoadOnStartupCheckBox->setEnabled(any);
    // With no leagues remembered, there is none to load at startup, so the box is also unchecked,
    // not only disabled.
    if (!any)
        LoadOnStartupCheckBox->setChecked(false);
}

void TPreferencesForm::FontNameListBoxClick()
{
    const QListWidgetItem *item = FontNameListBox->currentItem();
    const bool selected = item && item->isSelected();
    // With no family selected, an empty list of writing systems is passed, so the script list
    // shows whatever ScriptNames makes of none.
    const QStringList scripts = ScriptNames(selected ? WritingSystems(item->text())
                                                     : QList<QFontDatabase::WritingSystem>());
    // Blocking the combo's signals stops clear and addItems from each redrawing the sample; one
    // SampleChange at the end does it once.
    const QSignalBlocker blocker(ScriptComboBox);
    ScriptComboBox->clear();
    ScriptComboBox->addItems(scripts);
    ScriptComboBox->setCurrentIndex(0);
    SampleChange();
}

QFont TPreferencesForm::SampleFont() const
{
    const QListWidgetItem *name = FontNameListBox->currentItem();
    // With no family selected, the sample keeps the label's own family, and only size and style
    // change.
    QFont font = name && name->isSelected() ? QFont(name->text()) : SampleLabel->font();
    const QListWidgetItem *size = FontSizeListBox->currentItem();
    font.setPointSize(size ? size->text().toInt() : DefaultFontSize);
    const int style = FontStyleListBox->currentRow();
    font.setBold(style == Bold);
    font.setItalic(style == Italic);
    font.setUnderline(style == Underline);
    font.setStrikeOut(style == Strikeout);
    return font;
}

void TPreferencesForm::SampleChange()
{
    SampleLabel->setFont(SampleFont());
}

void TPreferencesForm::InfoCheckBoxClick()
{
    for (const TStatusKindRow &row : StatusKinds) {
        const bool on = row.Show->isChecked();
        row.Blink->setEnabled(on);
        // The same icon is drawn at 16 × 16 pixels, in its disabled mode while messages of that
        // kind are turned off.
        row.Icon->setPixmap(row.Image.pixmap(16, 16, on ? QIcon::Normal : QIcon::Disabled));
        row.Icon->setEnabled(on);
    }
}

void TPreferencesForm::DirectConnectRadioButtonClick()
{
    UpdateProxyFields();
    // Focus goes to the server field only when the proxy has just been turned on.
    if (UseProxyRadioButton->isChecked())
        ProxyServerEdit->setFocus();
}

void TPreferencesForm::UpdateProxyFields()
{
    const bool proxy = UseProxyRadioButton->isChecked();
    for (QLineEdit *edit : { ProxyServerEdit, ProxyPortEdit, UsernameEdit, PasswordEdit })
        edit->setEnabled(proxy);
    for (QLabel *label : ProxyLabels)
        label->setEnabled(proxy);
}

void TPreferencesForm::StoreFont()
{
    const QListWidgetItem *name = FontNameListBox->currentItem();
    // With no family selected (neither the chosen nor the fallback family is
    // installed) the record keeps its face name.
    if (name && name->isSelected())
        Prefs.FontName = name->text();
    // With no size row, the stored size is kept. Every listed size, up to 72, fits the quint8
    // field.
    if (const QListWidgetItem *size = FontSizeListBox->currentItem())
        Prefs.FontSize = quint8(size->text().toInt());
    const int style = FontStyleListBox->currentRow();
    Prefs.FontBold = style == Bold;
    Prefs.FontItalic = style == Italic;
    Prefs.FontUnderline = style == Underline;
    Prefs.FontStrikeout = style == Strikeout;
    // A script name that CharSetNumber does not know leaves the stored character set as it was.
    if (const std::optional<quint8> number = CharSetNumber(ScriptComboBox->currentText()))
        Prefs.FontCharSet = *number;
}

void TPreferencesForm::OkButtonClick()
{
    const QString server = UpdateServerEdit->text().trimmed();
    // An empty address is accepted, meaning no server. A non-empty one must both form a valid URL
    // and pass UpdateServerIsSet.
    if (!server.isEmpty()
        && (!UpdateServerUrl(server, QStringLiteral("upd.php")).isValid()
            || !UpdateServerIsSet(server))) {
        // Moving the tree item also turns the stack to the page with the error.
        TreeView->setCurrentItem(TreeView->topLevelItem(WebUpdatePage));
        ShowMessageBox(this,
                       tr("The update server address must be an http or https address, such as "
                          "https://updates.example.net/kelvora/.\nLeave it empty for no server."),
                       QMessageBox::Critical, QMessageBox::Ok | QMessageBox::Help,
                       PageHelpTopic(WebUpdatePage));
        UpdateServerEdit->setFocus();
        UpdateServerEdit->selectAll();
        return;
    }
    // The aliases go to their own file: a fault there stops OK before the
    // copy changes.
    if (const QString fault = AliasesPage->Store(); !fault.isEmpty()) {
        TreeView->setCurrentItem(TreeView->topLevelItem(AliasesPageNo));
        ShowMessageBox(this, fault, QMessageBox::Critical, QMessageBox::Ok | QMessageBox::Help,
                       PageHelpTopic(AliasesPageNo));
        return;
    }
    // Fields are written to Prefs only once both checks above have passed, so a refused OK leaves
    // the copy as it was.
    Prefs.UpdateServerURL = server;
    for (const auto &[box, field] : BoolChecks)
        Prefs.*field = box->isChecked();
    // With no button checked, checkedId is -1, and the stored view is kept.
    if (DefaultViewGroup->checkedId() >= 0)
        Prefs.DefaultView = quint16(DefaultViewGroup->checkedId());
    Prefs.MRUMax = quint16(MRUComboBox->currentIndex());
    Prefs.Language = LanguageComboBox->currentData().toString();
    StoreFont();
    OddsGroup->Store(Prefs);
    // An id below 1, including -1 when no button is checked, leaves the policy as it was. Choosing
    // a fixed policy also clears FCastRecalcFirst.
    if (const int recalc = RecalcGroup->checkedId(); recalc >= 1) {
        Prefs.FCastRecalc = static_cast<TRecalcPolicy>(recalc);
        if (Prefs.FCastRecalc != TRecalcPolicy::Ask)
            Prefs.FCastRecalcFirst = false;
    }
    Prefs.UseProxy = UseProxyRadioButton->isChecked();
    Prefs.ProxyServer = ProxyServerEdit->text();
    Prefs.ProxyPort = ProxyPortEdit->text();
    Prefs.UserName = UsernameEdit->text();
    Prefs.Password = PasswordEdit->text();
    accept();
}

void TPreferencesForm::CancelButtonClick()
{
    // Prefs is changed only by OK, so rejecting leaves the copy unchanged.
    reject();
}

void TPreferencesForm::HelpButtonClick()
{
    ShowHelpTopic(PageHelpTopic(CurrentPage()));
}

void TPreferencesForm::keyPressEvent(QKeyEvent *event)
{
    // Only a bare F1 opens the help, for the page being shown; every other key gets the dialog's
    // usual handling, such as Esc and Enter.
    if (event->key() == Qt::Key_F1 && event->modifiers() == Qt::NoModifier) {
        HelpButtonClick();
        return;
    }
    QDialog::keyPressEvent(event);
}

} // namespace kelvora
