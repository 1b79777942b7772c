// A fixture with the main window as the program builds it: a private settings file, a project
// document whose messages are recorded instead of shown, the setup dialog and the window.
#pragma once

#include "MessageSink.h"
#include "TFanForm.h"
#include "TMultip.h"
#include "TProjectDocument.h"
#include "TReg.h"

#include <QApplication>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

class MainWindowTest : public ::testing::Test
{
  protected:
    // Makes the parts; `beforeSetup` may change the document's state before the setup dialog and the
    // window read it.
    void makeWindow(const std::function<void()> &beforeSetup = {})
    {
        ASSERT_TRUE(m_folder.isValid());
        m_store = std::make_unique<TReg>(m_folder.filePath(QStringLiteral("settings.ini")));
        m_document = std::make_unique<TProjectDocument>(m_messages);
        if (beforeSetup) beforeSetup();
        m_setup = std::make_unique<TMultip>(*m_document, *m_store);
        m_window = std::make_unique<TFanForm>(*m_document, *m_store, *m_setup);
    }

    // Completes and shows the window at 1280 × 800, as the program does after the splash.
    void showWindow()
    {
        ASSERT_TRUE(m_window->FormCreate()) << m_messages.Texts().join('|').toStdString();
        m_window->resize(1280, 800);
        m_window->show();
        QApplication::processEvents();
    }

    // Clicks the window's push button of that name, which must be in sight and enabled.
    void click(const char *name)
    {
        auto *button = m_window->findChild<QPushButton *>(QString::fromLatin1(name));
        ASSERT_NE(button, nullptr) << name;
        ASSERT_TRUE(button->isVisible() && button->isEnabled()) << name;
        QTest::mouseClick(button, Qt::LeftButton);
        QApplication::processEvents();
    }

    void TearDown() override
    {
        // The window asks nothing more on the way out.
        m_messages.Answer = TMessageResult::No;
        m_window.reset();
        m_setup.reset();
    }

    QTemporaryDir m_folder;
    TRecordingMessageSink m_messages;
    std::unique_ptr<TReg> m_store;
    std::unique_ptr<TProjectDocument> m_document;
    std::unique_ptr<TMultip> m_setup;
    std::unique_ptr<TFanForm> m_window;
};
