/*
 * Holds the tray menu's actions and turns their triggers into itemClicked signals, with an
 * action's position in m_items as the link to its TrayItem. The constructor builds the form, then
 * adds pictures and fonts, then connects the actions; the texts are translated by a separate call
 * after that.
 */
#include "frmMenu.h"

#include "MenuIcons.h"
#include "lang/qt/QtModTrans.h"
#include "links/Links.h"
#include "widgets/CannotOpen.h"
#include "ui_frmMenu.h"

#include <QAction>
#include <QCursor>
#include <QFont>
#include <QMenu>
#include <QStringList>

namespace {

// The menu's face; DejaVu Sans where Tahoma is missing.
const QStringList kMenuFontFamilies{QStringLiteral("Tahoma"), QStringLiteral("DejaVu Sans")};


} // namespace

frmMenu::frmMenu(links::Opener& opener, QWidget* parent)
    : QWidget(parent), m_opener(opener), m_ui(std::make_unique<Ui::frmMenu>())
{
    m_ui->setupUi(this);
    decorate();
    // Must follow the order of TrayItem, since positions are cast to items here and items to
    // positions in popUp: index 2 is contact both ways.
    m_items = {m_ui->retour, m_ui->update, m_ui->contact, m_ui->pelmar, m_ui->quit};
    for (std::size_t i = 0; i < m_items.size(); ++i)
        connect(m_items[i], &QAction::triggered, this, [this, i] { emit itemClicked(tray::TrayItem(i)); });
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
        // Changed on a copy of the menu's own font, so its size and weight stay.
        QFont font = menu->font();
        font.setFamilies(kMenuFontFamilies);
        menu->setFont(font);
    }
}

void frmMenu::translateAtLoad(const std::string& programFolder)
{
    load(QString::fromStdString(programFolder));
}

void frmMenu::translate()
{
    // The language file is asked for at each call, so a change of language takes effect here.
    ModTrans::TranslateForm(this, QString::fromStdString(ModTrans::LangFile()));
}

void frmMenu::setStatistics(const std::string& freeText, const std::string& usedText)
{
    m_ui->RL->setText(QString::fromStdString(freeText));
    m_ui->RO->setText(QString::fromStdString(usedText));
}

void frmMenu::popUp(tray::TrayItem defaultItem)
{
    m_ui->menu->setDefaultAction(m_items[std::size_t(defaultItem)]);
    // exec runs a nested event loop and returns once the menu closes; the chosen action's trigger
    // has been emitted by then.
    m_ui->menu->exec(QCursor::pos());
}

void frmMenu::open(const std::string& target)
{
    widgets::openOrTell(m_opener, target, this);
}
