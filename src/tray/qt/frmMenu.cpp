#include "frmMenu.h"

#include "MenuIcons.h"
#include "lang/qt/QtModTrans.h"
#include "lang/RunTimeTexts.h"
#include "widgets/Links.h"
#include "widgets/Opener.h"
#include "ui_frmMenu.h"

#include <QAction>
#include <QFont>
#include <QMenu>
#include <QStringList>

namespace {

// The menu's face; DejaVu Sans where Tahoma is missing.
const QStringList kMenuFontFamilies{QStringLiteral("Tahoma"), QStringLiteral("DejaVu Sans")};

} // namespace

frmMenu::frmMenu(widgets::Opener& opener, QWidget* parent)
    : QWidget(parent), m_opener(opener), m_ui(std::make_unique<Ui::frmMenu>())
{
    m_ui->setupUi(this);
    decorate();
    connect(m_ui->retour, &QAction::triggered, this, &frmMenu::retourClicked);
    connect(m_ui->update, &QAction::triggered, this, &frmMenu::update_Click);
    connect(m_ui->contact, &QAction::triggered, this, &frmMenu::contact_Click);
    connect(m_ui->pelmar, &QAction::triggered, this, &frmMenu::pelmar_Click);
    connect(m_ui->quit, &QAction::triggered, this, &frmMenu::quitClicked);
}

frmMenu::~frmMenu() = default;

void frmMenu::load(const QString& programFolder)
{
    ModTrans::translateAtLoad(this, programFolder);
}

// The six pictures beside the items and the menus' face.
void frmMenu::decorate()
{
    using tray::MenuIcon;
    m_ui->retour->setIcon(tray::menuIcon(MenuIcon::Retour));
    m_ui->mmm->setIcon(tray::menuIcon(MenuIcon::Statistics));
    m_ui->update->setIcon(tray::menuIcon(MenuIcon::Update));
    m_ui->contact->setIcon(tray::menuIcon(MenuIcon::Contact));
    m_ui->pelmar->setIcon(tray::menuIcon(MenuIcon::WebSite));
    m_ui->quit->setIcon(tray::menuIcon(MenuIcon::Quit));

    for (QMenu* menu : {m_ui->menu, m_ui->mmm}) {
        QFont font = menu->font();
        font.setFamilies(kMenuFontFamilies);
        menu->setFont(font);
    }
}

void frmMenu::update_Click()
{
    m_opener.open(links::kDownloadPage, this);
}

void frmMenu::contact_Click()
{
    m_opener.open(links::mailLink(lang::text(lang::Text::TrayMailSubject)), this);
}

void frmMenu::pelmar_Click()
{
    m_opener.open(links::kHomePage, this);
}
