/*
 * Checks the Qt widgets that draw the painted controls: how they react to mouse and keys, what
 * they tell accessibility tools, and what they paint. The button tests share a fixture with a
 * shown window, and those that depend on focus or shortcuts first wait for it to become active.
 * Hit tests ask the window which child lies at a point, so creation order matters: later siblings
 * lie on top. Painting tests compare whole images, either to show that two states differ or that a
 * partial paint equals a full one.
 */
#include "widgets/ButtonPlus.h"
#include "widgets/FramePlus.h"
#include "widgets/Shape.h"

#include <QAccessible>
#include <QImage>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>

#include <functional>
#include <utility>

#include <gtest/gtest.h>

namespace {

// Upper limit for a click that arrives late; a click that comes sooner ends the wait.
constexpr int kWaitMs = 2000;

// A shown, active window holding one picture button, so that its mnemonic reaches it.
class PictureButton : public ::testing::Test {
protected:
    PictureButton()
    {
        window.resize(200, 80);
        // The window is the parent and deletes the button, so the fixture keeps a plain pointer.
        button = new ButtonPlus(&window);
        button->setText(QStringLiteral("&Accueil"));
        button->setGeometry(10, 10, 80, 33);
        window.show();
        window.activateWindow();
    }

    // Shortcuts and keyboard focus need an active window, and activation is only a request to the
    // window system; tests that use them assert this first.
    bool ready() { return QTest::qWaitForWindowActive(&window); }

    QWidget window;
    ButtonPlus* button = nullptr;
};

// Renders the widget as it is at this moment, including its down, enabled and focus states.
QImage face(ButtonPlus* button)
{
    return button->grab().toImage();
}

} // namespace

TEST_F(PictureButton, ClicksByMouseMnemonicAndSpaceAndNotWhenDisabled)
{
    ASSERT_TRUE(ready());
    struct Case {
        const char* how;
        bool enabled;
        std::function<void(ButtonPlus*)> act;
        int clicks;
    };
    // The mnemonic is sent to the window, where Qt looks up shortcuts, while the space key goes to
    // the button and needs its focus.
    const Case cases[] = {
        {"mouse", true, [](ButtonPlus* b) { QTest::mouseClick(b, Qt::LeftButton); }, 1},
        {"mnemonic Alt+A", true, [](ButtonPlus* b) { QTest::keyClick(b->window(), Qt::Key_A, Qt::AltModifier); }, 1},
        {"space with focus", true,
         [](ButtonPlus* b) {
             b->setFocus();
             QTest::keyClick(b, Qt::Key_Space);
         },
         1},
        {"mouse, disabled", false, [](ButtonPlus* b) { QTest::mouseClick(b, Qt::LeftButton); }, 0},
        {"mnemonic, disabled", false, [](ButtonPlus* b) { QTest::keyClick(b->window(), Qt::Key_A, Qt::AltModifier); }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        // The cases share one button, so each sets the state it needs instead of relying on the
        // one before.
        button->setEnabled(c.enabled);
        // A new spy for each case starts its count at zero.
        QSignalSpy clicked(button, &QAbstractButton::clicked);
        c.act(button);
        // The count is read first because a mouse click has already emitted the signal by now;
        // waiting for another would run to the limit and fail.
        if (c.clicks > 0)
            EXPECT_TRUE(clicked.count() == c.clicks || clicked.wait(kWaitMs)); // a mnemonic clicks a moment later
        else
            QTest::qWait(300); // longer than the mnemonic's animated click
        // Checked after the wait as well, so that a second click in one action is caught.
        EXPECT_EQ(clicked.count(), c.clicks);
    }
}

TEST_F(PictureButton, IsAPushButtonNamedByItsCaptionWithoutTheAmpersand)
{
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(button);
    ASSERT_NE(iface, nullptr);
    EXPECT_EQ(iface->role(), QAccessible::Button);
    EXPECT_EQ(iface->text(QAccessible::Name), QStringLiteral("Accueil"));
    EXPECT_TRUE(iface->state().focusable);

    // A picture button keeps its caption as its name.
    QPixmap picture(20, 20);
    picture.fill(Qt::blue);
    button->setIcon(QIcon(picture));
    EXPECT_EQ(iface->text(QAccessible::Name), QStringLiteral("Accueil"));
}

TEST_F(PictureButton, DrawsItsStatesApart)
{
    ASSERT_TRUE(ready());
    window.setFocus(); // no focus ring on the first face
    const QImage normal = face(button);
    // Changes the look without sending a click.
    button->setDown(true);
    const QImage pressed = face(button);
    // Released before it is disabled, so that the next face shows the disabled state alone.
    button->setDown(false);
    button->setEnabled(false);
    const QImage disabled = face(button);
    button->setEnabled(true);
    button->setFocus();
    const QImage focused = face(button);

    EXPECT_NE(normal, pressed);
    EXPECT_NE(normal, disabled);
    EXPECT_NE(normal, focused);
    EXPECT_NE(pressed, disabled);

    QPixmap picture(20, 20);
    picture.fill(Qt::blue);
    // Takes the focus off the button again; otherwise its ring alone could make the last
    // comparison pass.
    window.setFocus();
    button->setIcon(QIcon(picture));
    EXPECT_NE(face(button), normal); // the picture replaces the captioned face
}

TEST(FramePlusPanel, IsAGroupingNamedByItsOwnTitleEvenInsideAnotherPanel)
{
    FramePlus panel;
    panel.setTitle(QStringLiteral("Information :"));
    auto* inner = new FramePlus(&panel);
    // One ampersand marks the mnemonic and is dropped from the name; a doubled one stands for a
    // real ampersand.
    inner->setTitle(QStringLiteral("M&émoire && Physique :"));
    for (auto [frame, name] : {std::pair{&panel, "Information :"}, std::pair{inner, "Mémoire & Physique :"}}) {
        SCOPED_TRACE(name);
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(frame);
        ASSERT_NE(iface, nullptr);
        EXPECT_EQ(iface->role(), QAccessible::Grouping);
        EXPECT_EQ(iface->text(QAccessible::Name), QString::fromUtf8(name));
    }

    // A translated title is the new name.
    inner->setTitle(QStringLiteral("Physical memory:"));
    EXPECT_EQ(QAccessible::queryAccessibleInterface(inner)->text(QAccessible::Name), QStringLiteral("Physical memory:"));
}

TEST(FramePlusPanel, StripAboveTheCardLeavesTheMouseToTheButtonBehind)
{
    QWidget window;
    window.resize(200, 120);
    auto* behind = new ButtonPlus(&window);
    behind->setGeometry(20, 0, 100, 30);
    auto* panel = new FramePlus(&window); // created later, so it lies over the foot of the button
    // The panel starts at y 20 and its card 12 lower, at 32 in the window. The point (50, 25) is
    // therefore in the strip over the button, and (50, 40) is on the card.
    panel->setGeometry(0, 20, 200, 100);
    panel->setBodyTop(12);
    window.show();

    // The card takes what the strip leaves of the height: 100 - 12 = 88.
    EXPECT_EQ(panel->bodyRect(), QRect(0, 12, 200, 88));
    EXPECT_EQ(window.childAt(50, 25), behind); // inside the strip
    EXPECT_EQ(window.childAt(50, 40), panel);  // on the card
    // Also in the strip, but right of the button, which ends at x 120, so no child is found.
    EXPECT_EQ(window.childAt(150, 25), nullptr);

    // With no strip the card covers the whole panel and takes the point that went to the button.
    panel->setBodyTop(0);
    EXPECT_EQ(window.childAt(50, 25), panel);
}

// A paint of part of the panel (a label's repaint) must give there the pixels of a whole
// paint, over whatever lies behind the translucent card.
TEST(FramePlusPanel, APartPaintedGivesThePixelsOfTheWholePaint)
{
    FramePlus panel;
    panel.setTitle(QStringLiteral("&Mémoire Physique :"));
    panel.resize(250, 120);
    QImage behind(panel.size(), QImage::Format_ARGB32_Premultiplied);
    // Neighbouring pixels differ, so a part painted twice, shifted or left out changes the result.
    // A plain background could hide that.
    for (int y = 0; y < behind.height(); ++y)
        for (int x = 0; x < behind.width(); ++x)
            behind.setPixel(x, y, qRgb(x * 7 % 256, y * 13 % 256, (x + y) % 256));
    QImage whole = behind;
    // The empty flags leave out the window background and the children, which would otherwise
    // cover the pattern.
    panel.render(&whole, QPoint(), QRegion(), {});

    const std::pair<const char*, QRect> parts[] = {
        {"inside the card", QRect(40, 50, 60, 20)},  {"over the title", QRect(10, 4, 90, 18)},
        {"below the title", QRect(20, 22, 90, 10)}, {"over a corner", QRect(0, 100, 20, 20)},
        {"over the left edge", QRect(0, 50, 10, 10)}, {"by a corner's curve", QRect(2, 104, 8, 14)},
    };
    for (const auto& [what, part] : parts) {
        SCOPED_TRACE(what);
        QImage painted = behind;
        // The offset says where the region's top left corner lands in the target. Passing the
        // part's own corner keeps it where the whole paint has it.
        panel.render(&painted, part.topLeft(), QRegion(part), {});
        EXPECT_EQ(painted.copy(part), whole.copy(part));
    }
}

TEST(FrameShape, LetsTheMouseThroughToWhatItSurrounds)
{
    QWidget window;
    window.resize(100, 60);
    auto* label = new QLabel(QStringLiteral("FR"), &window);
    label->setGeometry(20, 20, 30, 16);
    // Created after the label and lying over it, so the label can be found only if the shape lets
    // the mouse through.
    auto* shape = new Shape(&window);
    shape->setGeometry(10, 10, 60, 40);
    window.show();

    EXPECT_EQ(window.childAt(30, 25), label);
    // Inside the shape but outside the label: the shape itself must not be reported.
    EXPECT_EQ(window.childAt(12, 12), nullptr);
}
