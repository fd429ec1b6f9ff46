#include "about/about_window.h"

#include "product_version.h"

WindowPosition centredWindowPosition(int screenWidth, int screenHeight, int windowWidth,
                                     int windowHeight) {
    // Halved in double and converted, so the result truncates toward zero.
    return {static_cast<int>((screenWidth - windowWidth) * 0.5),
            static_cast<int>((screenHeight - windowHeight) * 0.5)};
}

std::string taggedPageUrl(const std::string& page) {
    char separator = page.find('?') == std::string::npos ? '?' : '&';
    return page + separator + "utm_source=About";
}

std::string aboutPageUrl() {
    return taggedPageUrl(PYRELUME_HOMEPAGE);
}

void AboutWindow::setTexts() {
    std::string host = kMakerSiteHost;
    caption = "About";
    className = "HalvensteadWindowClass";
    buttonText = "Visit website";
    noticeText = "Copyright (C) 2025 " + host + ". All rights reserved.\r\n" +
                 "Find more free screensavers at " + host + ".\r\n" +
                 "Questions or help: support@" + host;
    titleText = "Pyrelume 3D Screensaver";
}
